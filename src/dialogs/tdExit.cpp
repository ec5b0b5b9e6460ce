#include "dialogs/tdExit.h"

#include "dialogs/DialogFrame.h"
#include "resources/Glyphs.h"
#include "ui_tdExit.h"

#include <QKeyEvent>
#include <QPixmap>

tdExit::tdExit(bool ForceMuteOnExit, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdExit>())
{
    ui->setupUi(this);
    ui->Picture->setPixmap(QPixmap::fromImage(AppIconImage(false)));
    ui->btYes->setEnabled(!ForceMuteOnExit);
    connect(ui->btYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(ui->btNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(ui->btNoExit, &QPushButton::clicked, this, [this] { done(mrAbort); });
    SetFixedDialogFrame(*this);
}

tdExit::~tdExit() = default;

void tdExit::reject()
{
    done(mrCancel);
}

void tdExit::keyPressEvent(QKeyEvent *event)
{
    // A dialog takes Escape for its close box; this question has no answer
    // that may be given by accident. The key stops here, so that it reaches
    // no window behind the question either.
    if (event->matches(QKeySequence::Cancel) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
