#pragma once

// What a benchmark's window paints: the paint events and the painted pixels of every widget.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QString>

#include <map>

namespace bench {

/// Counts the paint events and the painted pixels of every widget it filters, by object name
/// (by class name where a widget has none).
class PaintCounter : public QObject
{
public:
    struct Count {
        int Paints = 0;
        qint64 Pixels = 0;
    };
    std::map<QString, Count> Counts;
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Count &c = Counts[Watched->objectName().isEmpty() ? QString::fromLatin1(Watched->metaObject()->className())
                                                              : Watched->objectName()];
            ++c.Paints;
            for (const QRect &r : static_cast<QPaintEvent *>(Event)->region())
                c.Pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

} // namespace bench
