#include "editors/tdOrganizer.h"

#include "editors/OrganizerEditDelegate.h"
#include "data/NumberText.h"
#include "editors/eStationFile.h"
#include "resources/Glyphs.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "ui_tdOrganizer.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {

constexpr int DesignHeight = 386;
constexpr int NodeRole = Qt::UserRole;

} // namespace

tdOrganizer::tdOrganizer(TRadioCard &card, tFavorites &presets, std::uint8_t &currentPreset,
                         tOrganizerButtonColours colours, const QString &stationFileName, bool japaneseFM,
                         tHelpHook help, QWidget *parent)
    : QDialog(parent), Tuner(card, japaneseFM, 3), fCard(card), fFile(stationFileName), fPresets(presets), fCurrentPreset(currentPreset),
      fPresetLogic(presets, currentPreset), fColours(colours), fJapaneseFM(japaneseFM), fHelp(std::move(help))
{
    const StationFile::ReadResult read = fFile.Read(fModel);
    if (!read)
        throw eStationFile(read.Error.toStdString());
    fModel.Sort();

    ui = new Ui::tdOrganizer;
    ui->setupUi(this);
    WidthAtCreate = width();
    HeightAtCreate = height();
    Warn = [this](const QString &text) {
        QApplication::beep();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    Ask = [this](const QString &caption, const QString &text) {
        QApplication::beep();
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        return box.exec() == QMessageBox::Yes;
    };

    fDelegate = new OrganizerEditDelegate(ui->RadioTree);
    fDelegate->OnEditing = [this](const QModelIndex &index) { RadioTreeEditing(index); };
    fDelegate->OnEdited = [this](const QModelIndex &index, const QString &text) { RadioTreeEdited(index, text); };
    connect(fDelegate, &QAbstractItemDelegate::closeEditor, this, [this] { NotEditing = true; });
    ui->RadioTree->setItemDelegate(fDelegate);
    ui->RadioTree->viewport()->installEventFilter(this);
    BuildMenu();

    connect(ui->RadioTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateSelection(); });
    connect(ui->RadioTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { SetFolderImage(item, true); });
    connect(ui->RadioTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { SetFolderImage(item, false); });
    connect(ui->RadioTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { OrgMenu->exec(ui->RadioTree->viewport()->mapToGlobal(pos)); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] { btSaveExitClick(); });
    connect(ui->btCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui->btHelp, &QPushButton::clicked, this, [this] {
        if (fHelp)
            fHelp(QStringLiteral("The_organizer"));
    });

    SetUpPresetButtons();
    RebuildTree(&fModel.Root());
    UpdateSelection();
}

tdOrganizer::~tdOrganizer()
{
    delete ui;
}

void tdOrganizer::BuildMenu()
{
    OrgMenu = new QMenu(this);
    OrgMenu->setObjectName(QStringLiteral("OrgMenu"));
    iRename = OrgMenu->addAction(QStringLiteral("Rename"), this, [this] { iRenameClick(); });
    iRename->setObjectName(QStringLiteral("iRename"));
    iDelete = OrgMenu->addAction(QStringLiteral("Delete"), this, [this] { iDeleteClick(); });
    iDelete->setObjectName(QStringLiteral("iDelete"));
    iAdd = OrgMenu->addMenu(QStringLiteral("Add"));
    iAdd->setObjectName(QStringLiteral("iAdd"));
    iAdd->addAction(QStringLiteral("Folder"), this, [this] { AddFolderClick(); })->setObjectName(QStringLiteral("AddFolder"));
    iAdd->addAction(QStringLiteral("Station"), this, [this] { AddStationClick(); })->setObjectName(QStringLiteral("AddStation"));
}

OrganizerNode *tdOrganizer::NodeOf(const QTreeWidgetItem *item) const
{
    return item ? reinterpret_cast<OrganizerNode *>(item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *tdOrganizer::ItemOf(const OrganizerNode *node) const
{
    return fItems.value(node, nullptr);
}

OrganizerNode *tdOrganizer::SelectedNode() const
{
    return NodeOf(ui->RadioTree->currentItem());
}

void tdOrganizer::SelectNode(const OrganizerNode *node)
{
    if (QTreeWidgetItem *item = ItemOf(node))
        ui->RadioTree->setCurrentItem(item);
}

void tdOrganizer::SetFolderImage(QTreeWidgetItem *item, bool open)
{
    const OrganizerNode *node = NodeOf(item);
    if (!node || !node->IsFolder())
        return;
    item->setIcon(0, style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

void tdOrganizer::RebuildTree(const OrganizerNode *select)
{
    QSet<const OrganizerNode *> expanded;
    for (auto it = fItems.cbegin(); it != fItems.cend(); ++it) {
        if (it.value()->isExpanded())
            expanded.insert(it.key());
    }
    const QSignalBlocker blocker(ui->RadioTree);
    ui->RadioTree->clear();
    fItems.clear();
    const QIcon stationIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (OrganizerNode *node : fModel.PreOrder()) {
        auto *item = node->Parent ? new QTreeWidgetItem(ItemOf(node->Parent)) : new QTreeWidgetItem(ui->RadioTree);
        item->setText(0, node->Text);
        item->setData(0, NodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                       | Qt::ItemIsDropEnabled);
        fItems.insert(node, item);
        if (node->IsStation())
            item->setIcon(0, stationIcon);
        else
            SetFolderImage(item, expanded.contains(node));
    }
    for (const OrganizerNode *node : expanded) {
        if (QTreeWidgetItem *item = ItemOf(node))
            item->setExpanded(true);
    }
    if (QTreeWidgetItem *item = ItemOf(select))
        ui->RadioTree->setCurrentItem(item);
}

void tdOrganizer::ExpandBranch(QTreeWidgetItem *item)
{
    if (!item)
        return;
    std::vector<QTreeWidgetItem *> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem *next = pending.back();
        pending.pop_back();
        next->setExpanded(true);
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
}

int tdOrganizer::ScaleToHeight(int x) const
{
    return static_cast<int>(std::nearbyint(double(x) * HeightAtCreate / DesignHeight));
}

void tdOrganizer::SetHeight(int height, int buttonTop)
{
    resize(width(), height);
    for (QPushButton *button : {ui->btOk, ui->btCancel, ui->btHelp})
        button->move(button->x(), buttonTop);
}

void tdOrganizer::UpdateSelection()
{
    OrganizerNode *node = SelectedNode();
    if (fModel.Root().Children.empty() || !node) {
        iDelete->setEnabled(false);
        iRename->setEnabled(false);
        ui->StationData->hide();
        if (Tuner.CardHasPanelBand())
            fCard.Mute();
        return;
    }
    tStation *station = node->Station();
    ui->StationData->setVisible(station != nullptr);
    iAdd->setEnabled(station == nullptr);
    iDelete->setEnabled(node->Parent != nullptr);
    iRename->setEnabled(node->Parent != nullptr);
    if (!station) {
        SetHeight(ScaleToHeight(308), ScaleToHeight(252));
        if (Tuner.CardHasPanelBand())
            fCard.Mute();
        return;
    }
    if (NotEditing) {
        if (Tuner.CardHasPanelBand())
            fCard.Unmute();
        Tuner.TuneStation(station->Band, false, station->Freq, station);
    }
    SetHeight(ScaleToHeight(386), ScaleToHeight(330));
}

void tdOrganizer::AddFolderClick()
{
    OrganizerNode *selected = SelectedNode();
    if (Busy || !fModel.AddFolder(selected))
        return;
    RebuildTree(selected);
    ExpandBranch(ItemOf(selected));
}

void tdOrganizer::AddStationClick()
{
    OrganizerNode *selected = SelectedNode();
    if (Busy || !fModel.AddStation(selected, Tuner.Band, fJapaneseFM))
        return;
    RebuildTree(selected);
    ExpandBranch(ItemOf(selected));
}

void tdOrganizer::iDeleteClick()
{
    OrganizerNode *node = SelectedNode();
    if (Busy || !node || !node->Parent)
        return;
    const std::int32_t parentID = node->Record->ParentID;
    OrganizerNode *parent = node->Parent;
    if (!fModel.Delete(node))
        return;
    RebuildTree(parent);
    const auto nodes = fModel.PreOrder();
    const bool noneLeft = std::none_of(nodes.begin() + 1, nodes.end(),
                                       [parentID](const OrganizerNode *n) { return n->Record->ParentID == parentID; });
    if (noneLeft)
        SetFolderImage(ItemOf(parent), false);
    UpdateSelection();
}

void tdOrganizer::iRenameClick()
{
    if (Busy)
        return;
    if (QTreeWidgetItem *item = ui->RadioTree->currentItem())
        ui->RadioTree->editItem(item);
}

void tdOrganizer::RadioTreeEditing(const QModelIndex &index)
{
    if (!NotEditing)
        return;
    OldName = index.data(Qt::DisplayRole).toString();
    NotEditing = false;
}

void tdOrganizer::RadioTreeEdited(const QModelIndex &index, const QString &text)
{
    NotEditing = true;
    QTreeWidgetItem *item = ui->RadioTree->itemFromIndex(index);
    OrganizerNode *node = NodeOf(item);
    if (!node)
        return;
    const OrganizerModel::tRenameResult result = fModel.Rename(*node, OldName, text);
    {
        const QSignalBlocker blocker(ui->RadioTree);
        item->setText(0, node->Text);
    }
    if (result == OrganizerModel::tRenameResult::Renamed)
        return;
    if (result == OrganizerModel::tRenameResult::NameExists)
        OldName.clear();
    const QString message = result == OrganizerModel::tRenameResult::RootRefused
        ? QStringLiteral("This node can't be renamed")
        : QStringLiteral("A node with this name already exists");
    // Shown once the editor has closed: a box opened inside the commit would
    // take the editor's focus and commit it a second time.
    QTimer::singleShot(0, this, [this, message] { Warn(message); });
}

void tdOrganizer::DropOn(OrganizerNode *target)
{
    if (Busy)
        return;
    OrganizerNode *dragged = SelectedNode();
    const OrganizerModel::tMoveResult result = fModel.Move(dragged, target);
    if (result == OrganizerModel::tMoveResult::Moved) {
        RebuildTree(dragged);
        ExpandBranch(ItemOf(target));
        UpdateSelection();
        return;
    }
    const QString message = OrganizerModel::MoveMessage(result);
    if (!message.isEmpty())
        Warn(message);
}

bool tdOrganizer::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *button = qobject_cast<QPushButton *>(watched);
        button && OrganizerPresets::PresetOfButton(button->objectName()) != 0)
        return PresetEventFilter(button, event);
    if (watched != ui->RadioTree->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->source() == ui->RadioTree && !Busy) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() != ui->RadioTree) {
            drop->ignore();
            return true;
        }
        // The tree view must not move or remove rows itself: the model does the move.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        OrganizerNode *target = NodeOf(ui->RadioTree->itemAt(drop->position().toPoint()));
        QTimer::singleShot(0, this, [this, target] { DropOn(target); });
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void tdOrganizer::btSaveExitClick()
{
    StopScan = true;
    const SaveResult saved = fFile.Write(fModel);
    if (!saved) {
        // The edits stay in the open dialog, so the user can try again or cancel.
        const QString reason = saved.Error.isEmpty() ? QString() : QStringLiteral("\n") + saved.Error;
        Warn(QStringLiteral("Unable to write to %1").arg(fFile.FileName()) + reason);
        return;
    }
    accept();
}

void tdOrganizer::reject()
{
    StopScan = true;
    QDialog::reject();
}

QPushButton *tdOrganizer::PresetButton(int n) const
{
    return findChild<QPushButton *>(QStringLiteral("btRadio") + TwoDigits(n));
}

void tdOrganizer::SetButtonGlyph(int n, int set, bool on)
{
    if (QPushButton *button = PresetButton(n)) {
        const QImage image = Glyph(ButtonGlyphName(set, on));
        button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
}

void tdOrganizer::SetUpPresetButtons()
{
    BtMenu = new QMenu(this);
    BtMenu->setObjectName(QStringLiteral("BtMenu"));
    iClear = BtMenu->addAction(QStringLiteral("Clear"), this, [this] { iClearClick(fMenuPreset); });
    iClear->setObjectName(QStringLiteral("iClear"));
    iClearAll = BtMenu->addAction(QStringLiteral("Clear all"), this, [this] { iClearAllClick(); });
    iClearAll->setObjectName(QStringLiteral("iClearAll"));
    for (int n = 1; n <= MaxPreset; ++n) {
        QPushButton *button = PresetButton(n);
        if (!button)
            continue;
        const tFavorite &preset = fPresets[n];
        // Names come from files: never let the tooltip read them as rich text.
        button->setToolTip(OrganizerPresets::ButtonHint(preset).toHtmlEscaped());
        SetButtonGlyph(n, preset.Used ? (preset.Band == bAM ? fColours.AM : fColours.FM) : fColours.NotAssigned, false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this] { ui->RadioTree->setFocus(); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, n, button](const QPoint &pos) {
            fMenuPreset = n;
            iClear->setEnabled(fPresets[n].Used);
            BtMenu->exec(button->mapToGlobal(pos));
        });
    }
}

bool tdOrganizer::PresetEventFilter(QPushButton *button, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (!Busy && drag->source() == ui->RadioTree && fPresetLogic.CanDrop(SelectedNode())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (Busy || drop->source() != ui->RadioTree) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropOnPreset(OrganizerPresets::PresetOfButton(button->objectName()));
        return true;
    }
    default:
        return false;
    }
}

void tdOrganizer::DropOnPreset(int n)
{
    const OrganizerNode *node = SelectedNode();
    if (Busy || n < 1 || n > MaxPreset || !fPresetLogic.CanDrop(node))
        return;
    const std::uint8_t previous = fPresetLogic.Drop(n, *node);
    if (previous != 0) {
        const tFavorite &old = fPresets[previous];
        SetButtonGlyph(previous, old.Used ? (old.Band == bAM ? fColours.AM : fColours.FM) : fColours.NotAssigned, false);
    }
    const tFavorite &preset = fPresets[n];
    SetButtonGlyph(n, preset.Band == bAM ? fColours.AM : fColours.FM, true);
    PresetButton(n)->setToolTip(OrganizerPresets::DropHint(preset).toHtmlEscaped());
}

void tdOrganizer::iClearClick(int n)
{
    if (Busy || n < 1 || n > MaxPreset)
        return;
    fPresetLogic.Clear(n);
    PresetButton(n)->setToolTip({});
    SetButtonGlyph(n, fColours.NotAssigned, false);
}

void tdOrganizer::iClearAllClick()
{
    if (Busy || !Ask(QStringLiteral("Clear all presets"), QStringLiteral("Are you sure ?")))
        return;
    fPresetLogic.ClearAll(fCard.HasFM(), fCard.HasJapanFM());
    for (int n = 1; n <= MaxPreset; ++n) {
        PresetButton(n)->setToolTip({});
        SetButtonGlyph(n, fColours.NotAssigned, false);
    }
}
