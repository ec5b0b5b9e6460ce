// The organizer's key-to-window time on 10,000 stations: from the Organize command of the main
// window's menu to the dialog shown with its tree filled and painted, beside one plain pass over
// the station file's bytes (read and split into lines), the two taken in turn. The same opening
// with no stations shows what the dialog costs before any station.
//
//   bench_organizer [pairs]          (default 15, never fewer; medians and the spread of the ratios)
//   bench_organizer --grab FOLDER    (no timing: saves pictures of the dialog on the 10,000
//                                     stations, as it opens and with a station chosen, so that
//                                     a change can be checked to leave its face as it was)
//
// The main window runs on the simulated RadioTrack, on the session's display or offscreen.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "BenchWindow.h"
#include "PlainPass.h"
#include "data/OrganizerModel.h"
#include "data/StationFile.h"
#include "mainwindow/tdMain.h"
#include "radio/TRadioCard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Stations = 10000;
constexpr int SettleMs = 30;

// Ten folders of a thousand stations each, as the organizer saves them: the rows are read,
// sorted and written back by the organizer's own station file, so that siblings stand in the
// order the organizer keeps them in.
QByteArray StationBytes()
{
    const QByteArray bytes = bench::StationArchive(10, Stations / 10);
    OrganizerModel model;
    if (!StationFile::ReadArchive(bytes, model, u'.'))
        return {};
    model.Sort();
    return StationFile::WriteArchive(bytes, model, SystemDecimalSeparator());
}

/// The dialog as it opens, then with the first folder open and its first station chosen (the
/// tuner panel shown), saved into Folder as organizer-closed.png and organizer-station.png.
bool GrabFaces(QDialog &Dialog, QTreeWidget &Tree, const QString &Folder)
{
    bool saved = Dialog.grab().save(QDir(Folder).filePath(QStringLiteral("organizer-closed.png")));
    QTreeWidgetItem *root = Tree.topLevelItem(0);
    if (root && root->childCount() > 0) {
        // A folder's items may be made only as it opens.
        root->setExpanded(true);
        root->child(0)->setExpanded(true);
        if (root->child(0)->childCount() > 0)
            Tree.setCurrentItem(root->child(0)->child(0));
    }
    QCoreApplication::processEvents();
    saved = Dialog.grab().save(QDir(Folder).filePath(QStringLiteral("organizer-station.png"))) && saved;
    return saved;
}

/// Notes the first paint of the tree's face.
class PaintProbe : public QObject {
public:
    bool Painted = false;
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::KeepFreedMemory();
    bench::UseSimulatedWindow();
    QApplication app(argc, argv);
    const bool grab = argc >= 3 && QByteArray(argv[1]) == "--grab";
    const QString grabFolder = grab ? QString::fromLocal8Bit(argv[2]) : QString();
    const int pairs = argc >= 2 && !grab ? std::max(15, std::atoi(argv[1])) : 15;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString db = folder.filePath(QStringLiteral("Korvalo.db"));
    if (!bench::WriteFile(folder.filePath(QStringLiteral("Korvalo.ini")),
                   "[Configuration]\r\nHardware=1\r\nPort=1\r\nTipOfTheDay=0\r\n")) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }

    QElapsedTimer clock;
    double shown = -1;
    tdMainServices services;
    services.ProgramFolder = folder.path();
    services.GiveIOLoaded = true;
    services.Exit = [](int) {};
    services.RunDialog = [&](QDialog &Dialog) {
        PaintProbe probe;
        auto *tree = Dialog.findChild<QTreeWidget *>(QStringLiteral("RadioTree"));
        if (!tree)
            return int(QDialog::Rejected);
        tree->viewport()->installEventFilter(&probe);
        Dialog.show();
        while (!probe.Painted && clock.elapsed() < 60000)
            QCoreApplication::processEvents();
        shown = double(clock.nsecsElapsed()) / 1e6;
        if (grab && !GrabFaces(Dialog, *tree, grabFolder))
            shown = -1;
        tree->viewport()->removeEventFilter(&probe);
        Dialog.hide();
        return int(QDialog::Rejected);
    };
    tdMain window(std::move(services));
    if (!window.Start()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    QAction *organize = window.findChild<QAction *>(QStringLiteral("msOrganize"));
    if (!organize) {
        std::fprintf(stderr, "no Organize item\n");
        return 1;
    }

    // Taken in turn, the order flipping every pair, as bench::Paired does; the measure stops
    // inside the dialog's run, so the closing steps after it do not count.
    volatile qsizetype lines = 0;
    const QByteArray stations = StationBytes();
    if (stations.isEmpty()) {
        std::fprintf(stderr, "the station fixture did not read\n");
        return 1;
    }
    if (grab) {
        if (!bench::WriteFile(db, stations))
            return 1;
        clock.start();
        organize->trigger();
        if (shown < 0) {
            std::fprintf(stderr, "the pictures were not saved in %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    auto measure = [&](const QByteArray &File) {
        std::vector<double> ours, floors, ratios;
        if (!bench::WriteFile(db, File))
            return bench::Pair{};
        const QString floorFile = folder.filePath(QStringLiteral("Floor.db"));
        bench::WriteFile(floorFile, stations);
        auto openOnce = [&] {
            shown = -1;
            clock.start();
            organize->trigger();
            // The main window comes back and repaints after the dialog, as it does before a
            // person's next key: that belongs to the closing, not to the next opening.
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < SettleMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, SettleMs);
            return shown;
        };
        for (int i = 0; i < pairs + 1; ++i) {
            double a = 0;
            double b = 0;
            if (i % 2 == 0) {
                a = openOnce();
                b = bench::ElapsedMs([&] { lines = bench::PlainPass(floorFile); });
            } else {
                b = bench::ElapsedMs([&] { lines = bench::PlainPass(floorFile); });
                a = openOnce();
            }
            if (a < 0)
                return bench::Pair{};
            if (i == 0)
                continue; // the first opening loads the styles and the icons once for the program's life
            ours.push_back(a);
            floors.push_back(b);
            ratios.push_back(b > 0 ? a / b : 0);
        }
        return bench::Pair{bench::Percentile(ours, 0.5), bench::Percentile(floors, 0.5),
                           bench::Percentile(ratios, 0.25), bench::Percentile(ratios, 0.75)};
    };
    const bench::Pair full = measure(stations);
    const bench::Pair none = measure("[Archive]\r\nRows=0\r\n");
    if (full.Ours <= 0 || none.Ours <= 0) {
        std::fprintf(stderr, "the organizer did not open\n");
        return 1;
    }
    bench::Header("organizer key-to-window (medians, goal 5x)");
    bench::Row("Organize to the painted tree, 10,000 stations", full);
    bench::Row("the same with no stations (the dialog alone)", none);
    return 0;
}
