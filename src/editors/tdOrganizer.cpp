#include "editors/tdOrganizer.h"

#include "data/eStationFile.h"
#include "editors/OrganizerEditDelegate.h"
#include "editors/PresetButtonGrid.h"
#include "platform/ProgramFolder.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "ui_tdOrganizer.h"
#include "ui_tdOrganizer_tuner.h"

#include "controls/MessageService.h"

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int DesignHeight = 386;
constexpr int NodeRole = Qt::UserRole;

/// A refused rename or move, or a failed write: the beep, then the text with the exclamation
/// mark and OK.
void ShowWarning(QWidget *owner, const QString &text)
{
    MessageService::Tell(owner, {.Caption = QStringLiteral("Warning"), .Text = text, .Icon = MessageIcon::Warning,
                                 .Beep = true});
}

/// A tree item that answers for its node: the node's text and pointer, and for a station the
/// station image, come from the node rather than from stored item data, which makes a tree of
/// many stations quicker to build. The node's text is the item's: the dialog's rename rules set
/// it, never the editor.
class NodeItem : public QTreeWidgetItem {
public:
    NodeItem(QTreeWidgetItem *parent, const OrganizerNode *node, QIcon stationIcon)
        : QTreeWidgetItem(parent, UserType), fNode(node), fStationIcon(std::move(stationIcon))
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return fNode->Text;
        if (column == 0 && role == NodeRole)
            return QVariant::fromValue(reinterpret_cast<quintptr>(fNode));
        if (column == 0 && role == Qt::DecorationRole && !fStationIcon.isNull())
            return fStationIcon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    const OrganizerNode *fNode;
    QIcon fStationIcon; ///< null for a folder, whose image is set as it opens and closes
};

} // namespace

tdOrganizer::tdOrganizer(TRadioCard &card, tFavorites &presets, std::uint8_t &currentPreset, tOrganizerSetup setup,
                         QWidget *parent)
    : QDialog(parent), Tuner(card, setup.JapaneseFM, setup.CheckIfTunedST), fCard(card), fFile(setup.StationFile),
      fPresetBank(presets, currentPreset), fJapaneseFM(setup.JapaneseFM), fHelp(std::move(setup.Help))
{
    Tuner.FMStep = setup.TuneStep;
    const StationFile::ReadResult read = fFile.Read(fModel);
    if (!read)
        throw eStationFile(read.Error.toStdString());
    fModel.Sort();

    ui = std::make_unique<Ui::tdOrganizer>();
    ui->setupUi(this);
    WidthAtCreate = width();
    HeightAtCreate = height();

    fDelegate = new OrganizerEditDelegate(ui->RadioTree);
    fDelegate->OnEditing = [this](const QModelIndex &index) { RadioTreeEditing(index); };
    fDelegate->OnEdited = [this](const QModelIndex &index, const QString &text) { RadioTreeEdited(index, text); };
    connect(fDelegate, &QAbstractItemDelegate::closeEditor, this, [this] { NotEditing = true; });
    ui->RadioTree->setItemDelegate(fDelegate);
    ui->RadioTree->viewport()->installEventFilter(this);
    BuildMenu();

    // The current item's children are made with it: a view's "expand all" key may walk them
    // before it opens the item (Qt's versions differ there).
    connect(ui->RadioTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            FillChildren(current);
        UpdateSelection();
    });
    connect(ui->RadioTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        FillChildren(item);
        SetFolderImage(item, true);
    });
    connect(ui->RadioTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { SetFolderImage(item, false); });
    connect(ui->RadioTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { OrgMenu->exec(ui->RadioTree->viewport()->mapToGlobal(pos)); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] { btSaveExitClick(); });
    connect(ui->btCancel, &QPushButton::clicked, this, [this] { reject(); });
    ui->btHelp->setEnabled(static_cast<bool>(fHelp));
    connect(ui->btHelp, &QPushButton::clicked, this, [this] {
        if (fHelp)
            fHelp(QStringLiteral("The_organizer"));
    });

    SetUpTuner(setup);
    SetUpPresetButtons(setup.Colours);
    RebuildTree(&fModel.Root());
    UpdateSelection();
}

tdOrganizer::~tdOrganizer() = default;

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

QTreeWidgetItem *tdOrganizer::ItemOf(const OrganizerNode *node)
{
    // The way down from the nearest node that has an item, without recursion: a foreign file
    // may nest deeply.
    std::vector<const OrganizerNode *> path;
    QTreeWidgetItem *item = nullptr;
    for (; node; node = node->Parent) {
        item = fItems.value(node, nullptr);
        if (item)
            break;
        path.push_back(node);
    }
    for (auto it = path.rbegin(); item && it != path.rend(); ++it) {
        FillChildren(item);
        item = fItems.value(*it, nullptr);
    }
    return item;
}

QTreeWidgetItem *tdOrganizer::MakeItem(const OrganizerNode *node)
{
    auto *item = new NodeItem(nullptr, node, node->IsStation() ? StationIcon() : QIcon());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                   | Qt::ItemIsDropEnabled);
    if (node->IsFolder())
        item->setIcon(0, FolderIcon(false));
    return item;
}

void tdOrganizer::FillChildren(QTreeWidgetItem *item, const QSet<const OrganizerNode *> &refill)
{
    std::vector<QTreeWidgetItem *> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem *next = pending.back();
        pending.pop_back();
        const OrganizerNode *node = NodeOf(next);
        if (!node || fFilled.contains(node))
            continue;
        fFilled.insert(node);
        QList<QTreeWidgetItem *> children;
        children.reserve(static_cast<qsizetype>(node->Children.size()));
        for (const std::unique_ptr<OrganizerNode> &child : node->Children) {
            QTreeWidgetItem *childItem = MakeItem(child.get());
            // Its own children are made later; until then it shows that it has some.
            if (!child->Children.empty())
                childItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            fItems.insert(child.get(), childItem);
            children.append(childItem);
            if (refill.contains(child.get()))
                pending.push_back(childItem);
        }
        next->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        // In one go: each item added to a shown tree on its own costs the view a round of notices.
        next->addChildren(children);
    }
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
    item->setIcon(0, FolderIcon(open));
}

const QIcon &tdOrganizer::StationIcon()
{
    if (fStationIcon.isNull())
        fStationIcon = style()->standardIcon(QStyle::SP_FileIcon);
    return fStationIcon;
}

const QIcon &tdOrganizer::FolderIcon(bool open)
{
    QIcon &icon = open ? fOpenIcon : fClosedIcon;
    if (icon.isNull())
        icon = style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    return icon;
}

void tdOrganizer::RebuildTree(const OrganizerNode *select)
{
    QSet<const OrganizerNode *> expanded;
    for (auto it = fItems.cbegin(); it != fItems.cend(); ++it) {
        if (it.value()->isExpanded())
            expanded.insert(it.key());
    }
    // What had its children made gets them again, so that an open folder inside a closed one
    // stays open.
    const QSet<const OrganizerNode *> refill = fFilled + expanded;
    const QSignalBlocker blocker(ui->RadioTree);
    ui->RadioTree->clear();
    fItems.clear();
    fFilled.clear();
    // Only the root's children and those of the folders open before are made now; a closed
    // folder's come when it opens. The items join the tree under a root item that is added
    // when they are there: an item added to a shown tree costs the view a round of notices.
    OrganizerNode *root = &fModel.Root();
    QTreeWidgetItem *rootItem = MakeItem(root);
    fItems.insert(root, rootItem);
    FillChildren(rootItem, refill);
    for (const OrganizerNode *node : expanded) {
        if (QTreeWidgetItem *item = fItems.value(node, nullptr); item && NodeOf(item)->IsFolder())
            item->setIcon(0, FolderIcon(true));
    }
    ui->RadioTree->addTopLevelItem(rootItem);
    for (const OrganizerNode *node : expanded) {
        if (QTreeWidgetItem *item = fItems.value(node, nullptr))
            item->setExpanded(true);
    }
    if (QTreeWidgetItem *item = ItemOf(select)) {
        FillChildren(item);
        ui->RadioTree->setCurrentItem(item);
    }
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
        FillChildren(next);
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
}

int tdOrganizer::ScaleToHeight(int x) const
{
    return RoundHalfToEven(double(x) * HeightAtCreate / DesignHeight);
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
    if (station)
        Panel(); // made before the group shows, which shows the controls with it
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
        TuneSelected(station->Band, false, station->Freq);
    }
    SetHeight(ScaleToHeight(386), ScaleToHeight(330));
}

void tdOrganizer::AddFolderClick()
{
    OrganizerNode *selected = SelectedNode();
    if (Tuner.Busy() || !fModel.AddFolder(selected))
        return;
    RebuildTree(selected);
    ExpandBranch(ItemOf(selected));
}

void tdOrganizer::AddStationClick()
{
    OrganizerNode *selected = SelectedNode();
    if (Tuner.Busy() || !fModel.AddStation(selected, Tuner.Band, fJapaneseFM))
        return;
    RebuildTree(selected);
    ExpandBranch(ItemOf(selected));
}

void tdOrganizer::iDeleteClick()
{
    OrganizerNode *node = SelectedNode();
    if (Tuner.Busy() || !node || !node->Parent)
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
    if (Tuner.Busy())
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
    QTimer::singleShot(0, this, [this, message] { ShowWarning(this, message); });
}

void tdOrganizer::DropOn(OrganizerNode *target)
{
    if (Tuner.Busy())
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
        ShowWarning(this, message);
}

bool tdOrganizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->RadioTree->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->source() == ui->RadioTree && !Tuner.Busy()) {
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
    Tuner.RequestStop();
    // The station file lives in the user's folder, which the first save makes.
    korvalo::ProgramFolder::makeFolderFor(fFile.FileName());
    const SaveResult saved = fFile.Write(fModel);
    if (!saved) {
        // The edits stay in the open dialog, so the user can try again or cancel.
        const QString reason = saved.Error.isEmpty() ? QString() : QStringLiteral("\n") + saved.Error;
        ShowWarning(this, QStringLiteral("Unable to write to %1").arg(fFile.FileName()) + reason);
        return;
    }
    accept();
}

void tdOrganizer::reject()
{
    Tuner.RequestStop();
    QDialog::reject();
}

QPushButton *tdOrganizer::PresetButton(int n) const
{
    return ui->PresetButtons->Button(n);
}

std::optional<tPresetStation> tdOrganizer::OfferedStation() const
{
    const OrganizerNode *node = SelectedNode();
    const tStation *station = node ? node->Station() : nullptr;
    if (!station)
        return std::nullopt;
    return tPresetStation{node->Text, station->Freq, station->Band};
}

void tdOrganizer::SetUpPresetButtons(const tPresetGlyphSets &colours)
{
    tPresetButtonsSetup buttons;
    buttons.Glyphs = colours;
    buttons.Card = &fCard;
    buttons.DragSource = ui->RadioTree;
    buttons.Offered = [this] { return OfferedStation(); };
    buttons.Busy = [this] { return Tuner.Busy(); };
    buttons.Clicked = [this] { ui->RadioTree->setFocus(); };
    buttons.ClearOnlyWhenUsed = true;
    buttons.AutoDefault = false;
    ui->PresetButtons->Attach(fPresetBank, std::move(buttons));
}

bool tdOrganizer::DropOnPreset(int n)
{
    return ui->PresetButtons->DropOn(n);
}

void tdOrganizer::iClearClick(int n)
{
    ui->PresetButtons->ClearClick(n);
}

void tdOrganizer::iClearAllClick()
{
    ui->PresetButtons->ClearAllClick();
}

void tdOrganizer::closeEvent(QCloseEvent *event)
{
    // The close box ends a running scan as Cancel does.
    Tuner.RequestStop();
    QDialog::closeEvent(event);
}
