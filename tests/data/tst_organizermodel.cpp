/*
 * Exercises OrganizerModel, the tree of folders and stations. Each test builds a fresh Fixture of
 * four nodes under the root, runs one model operation (name comparison, Sort, adding, Delete,
 * Rename or Move) and checks the resulting texts, IDs, parent IDs, child order and node count.
 * Count includes the root, so the fixture alone counts 5. namesSaveTheSameTwice also sends the
 * tree through StationFile's WriteArchive and ReadArchive, to show that a name cleaned by Rename
 * or by the reader writes the same bytes on a second save.
 */
#include "data/OrganizerModel.h"
#include "data/StationFile.h"

#include <QtTest>

#include <limits>

namespace {

/// Root
///   Jazz (folder 1)
///     Cool (folder 2)
///       Blue (station 3)
///   News (station 4)
struct Fixture {
    // Owns every node; the four pointers below point into its tree and are still used after Move,
    // whose checks rely on them following the moved nodes.
    OrganizerModel model;
    OrganizerNode *jazz;
    OrganizerNode *cool;
    OrganizerNode *blue;
    OrganizerNode *news;

    Fixture()
    {
        // InsertFirstChild puts a node at the front, so News goes in before Jazz to end up after
        // it. The first two numbers of each record match the parent's ID and the node's own ID in
        // the tree above.
        news = &model.InsertFirstChild(model.Root(), "News", std::make_shared<tStation>(0, 4, bFM, 98.5));
        jazz = &model.InsertFirstChild(model.Root(), "Jazz", std::make_shared<tFolder>(0, 1));
        cool = &model.InsertFirstChild(*jazz, "Cool", std::make_shared<tFolder>(1, 2));
        blue = &model.InsertFirstChild(*cool, "Blue", std::make_shared<tStation>(2, 3, bAM, 0.531));
        // Afterwards, a newly added node takes one past the largest ID in the tree, which is 5 for
        // this fixture (see addNodes).
        model.ResetNextID();
    }
};

// Child texts in their current order, so order checks compare plain lists.
QStringList Texts(const OrganizerNode &node)
{
    QStringList out;
    for (const auto &child : node.Children)
        out << child->Text;
    return out;
}

} // namespace

class tst_OrganizerModel : public QObject {
    Q_OBJECT

private slots:
    void compareNames_data();
    void compareNames();
    void sortPutsStationsFirst();
    void addNodes();
    void addRefused();
    void deleteBranch();
    void rename_data();
    void rename();
    void renameRoot();
    void namesSaveTheSameTwice_data();
    void namesSaveTheSameTwice();
    void moveRefusals();
    void moveKeepsIDs();
};

// sign is the expected sign of CompareNames(a, b). Only ASCII letters are folded, and they fold to
// upper case, so "a" becomes 0x41 and sorts before '_' (0x5F). Other characters compare by their
// UTF-8 bytes: é (C3 A9) against É (C3 89) gives A9 > 89, so +1.
void tst_OrganizerModel::compareNames_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("case folded") << "jazz" << "JAZZ" << 0;
    QTest::newRow("prefix first") << "ABC" << "abcd" << -1;
    QTest::newRow("letters by byte") << "abd" << "ABCD" << 1;
    QTest::newRow("underscore after upper case") << "_" << "a" << 1; // '_' 0x5F > 'A' 0x41
    QTest::newRow("non-ASCII not folded") << QString::fromUtf8("\xc3\xa9") << QString::fromUtf8("\xc3\x89") << 1;
    QTest::newRow("ASCII prefix of a non-ASCII name") << "abc" << QString::fromUtf8("ABC\xc3\xa9") << -1;
    QTest::newRow("non-ASCII after an equal start") << QString::fromUtf8("ab\xc3\xa9") << "ABz" << 1;
    // UTF-8 bytes, not UTF-16 units: U+1F600 (a surrogate pair) comes after U+FFFD.
    QTest::newRow("by UTF-8 bytes") << QString::fromUtf8("x\xf0\x9f\x98\x80") << QString::fromUtf8("X\xef\xbf\xbd") << 1;
}

void tst_OrganizerModel::compareNames()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = OrganizerModel::CompareNames(a, b);
    // Reduces the result to -1, 0 or 1, because only its sign is checked.
    QCOMPARE((result > 0) - (result < 0), sign);
}

void tst_OrganizerModel::sortPutsStationsFirst()
{
    Fixture f;
    f.model.InsertFirstChild(f.model.Root(), "abc", std::make_shared<tFolder>(0, 5));
    f.model.InsertFirstChild(f.model.Root(), "Zed", std::make_shared<tStation>(0, 6, bFM, 90.0));
    f.model.Sort();
    // Stations come before folders, and each group is ordered by CompareNames: News before Zed (N
    // < Z), then abc before Jazz, because folded "ABC" < "JAZZ".
    QCOMPARE(Texts(f.model.Root()), (QStringList{"News", "Zed", "abc", "Jazz"}));
}

// IDs are handed out in call order from 5: the folder gets 5, the three stations 6, 7 and 8. The
// root's children get parent ID 0. A new folder goes to the front of its parent's children.
// Default frequencies: FM 87.0, FM with true as the third argument 76.0, AM 0.531.
void tst_OrganizerModel::addNodes()
{
    Fixture f; // largest ID 4
    OrganizerNode *folder = f.model.AddFolder(f.jazz);
    QVERIFY(folder);
    QCOMPARE(folder->Text, QStringLiteral("Folder Name"));
    QCOMPARE(folder->Record->ID, 5);
    QCOMPARE(folder->Record->ParentID, 1);
    QCOMPARE(f.jazz->Children.front().get(), folder);

    OrganizerNode *fm = f.model.AddStation(&f.model.Root(), bFM, false);
    OrganizerNode *japan = f.model.AddStation(&f.model.Root(), bFM, true);
    OrganizerNode *am = f.model.AddStation(&f.model.Root(), bAM, true);
    QVERIFY(fm && japan && am);
    QCOMPARE(fm->Text, QStringLiteral("Station Name"));
    QCOMPARE(fm->Station()->Freq, 87.0);
    QCOMPARE(japan->Station()->Freq, 76.0);
    QCOMPARE(am->Station()->Freq, 0.531);
    QCOMPARE(am->Station()->Band, bAM);
    QCOMPARE(am->Record->ID, 8);
    QCOMPARE(am->Record->ParentID, 0);
}

// A null parent and a station as parent are both refused. Once the largest ID is INT32_MAX, no
// node is added: the count stays 6, which is the fixture's 5 plus Top.
void tst_OrganizerModel::addRefused()
{
    Fixture f;
    QVERIFY(!f.model.AddFolder(nullptr));
    QVERIFY(!f.model.AddStation(f.news, bFM, false));
    // The next ID would not fit: refused rather than wrapping to a negative or duplicate ID.
    f.model.InsertFirstChild(f.model.Root(), "Top", std::make_shared<tFolder>(0, std::numeric_limits<std::int32_t>::max()));
    f.model.ResetNextID();
    QVERIFY(!f.model.AddFolder(&f.model.Root()));
    QCOMPARE(f.model.Count(), std::size_t{6});
}

// Neither the root nor null can be deleted. Deleting Jazz takes Cool and Blue with it, leaving
// only the root and News (a count of 2), and ID 3 can no longer be found.
void tst_OrganizerModel::deleteBranch()
{
    Fixture f;
    QVERIFY(!f.model.Delete(&f.model.Root()));
    QVERIFY(!f.model.Delete(nullptr));
    QVERIFY(f.model.Delete(f.jazz));
    QCOMPARE(Texts(f.model.Root()), QStringList{"News"});
    QCOMPARE(f.model.Count(), std::size_t{2});
    QVERIFY(!f.model.FindByID(3));
}

// Clashes are checked case-folded against the node's own old name and its siblings only: Cool sits
// under Jazz, so renaming Jazz to Cool is allowed. On NameExists the node gets its old text back.
void tst_OrganizerModel::rename_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    using R = OrganizerModel::tRenameResult;
    QTest::newRow("new name") << "Jazz" << "Swing" << int(R::Renamed) << "Swing";
    QTest::newRow("unchanged") << "Jazz" << "Jazz" << int(R::NameExists) << "Jazz";
    QTest::newRow("case only") << "Jazz" << "jazz" << int(R::NameExists) << "Jazz";
    QTest::newRow("sibling station") << "Jazz" << "NEWS" << int(R::NameExists) << "Jazz";
    QTest::newRow("same as a node elsewhere") << "Jazz" << "Cool" << int(R::Renamed) << "Cool";
    QTest::newRow("empty") << "Cool" << "" << int(R::Renamed) << "";
    QTest::newRow("a folder may be called Root") << "Jazz" << "Root" << int(R::Renamed) << "Root";
}

void tst_OrganizerModel::rename()
{
    QFETCH(QString, node);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QString, after);
    Fixture f;
    // Only Jazz or Cool is named in the rows; any other value falls to Cool.
    OrganizerNode *target = node == u"Jazz" ? f.jazz : f.cool;
    // A tree view has already put the typed text on the node when the edit is confirmed.
    const QString oldName = target->Text;
    target->Text = text;
    QCOMPARE(int(f.model.Rename(*target, oldName, text)), result);
    QCOMPARE(target->Text, after);
}

// Trailing controls, tabs, DEL and Unicode spaces are trimmed. A control character elsewhere
// becomes a blank that stays, even at the start, and a name made only of controls becomes empty.
void tst_OrganizerModel::namesSaveTheSameTwice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // what the node holds, the file too
    QTest::newRow("control character at the end") << "Swing\x01" << "Swing";
    QTest::newRow("tab at the end") << "Swing\t" << "Swing";
    QTest::newRow("delete at the end") << "Swing\x7f" << "Swing";
    QTest::newRow("Unicode spaces before one") << QStringLiteral("Swing\u3000\u2003\x1f") << "Swing";
    QTest::newRow("blanks, controls and blanks") << "Swing \x02 \x03" << "Swing";
    QTest::newRow("blanks at the end") << "Swing  " << "Swing";
    QTest::newRow("inside: a blank in its place") << "Big\x01" "band" << "Big band";
    QTest::newRow("before it: a blank that stays") << "\x01Swing" << " Swing";
    QTest::newRow("controls alone") << "\x01\x02" << "";
}

// A name a user pasted, and one an older file holds, come back from the station file as the
// node holds them, so that the second save writes the same file as the first.
void tst_OrganizerModel::namesSaveTheSameTwice()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture f;
    f.jazz->Text = typed;
    QCOMPARE(f.model.Rename(*f.jazz, QStringLiteral("Jazz"), typed), OrganizerModel::tRenameResult::Renamed);
    QCOMPARE(f.jazz->Text, kept);
    // Each opening sorts the tree it has read.
    f.model.Sort();
    // Writes the archive with an empty first argument; the row that holds Jazz must carry the
    // cleaned name.
    const QByteArray first = StationFile::WriteArchive({}, f.model, u'.');
    QVERIFY(first.contains("=1 1 0 X 000.000 " + kept.toUtf8() + "\r\n"));
    OrganizerModel back;
    QVERIFY(StationFile::ReadArchive(first, back, u'.'));
    back.Sort();
    QCOMPARE(StationFile::WriteArchive({}, back, u'.'), first);

    // A file written before the cleaning holds the raw typed text; the reader must clean it the
    // same way Rename does.
    const QByteArray older = "[Archive]\r\nRows=1\r\nRow1=1 1 0 X 000.000 " + typed.toUtf8() + "\r\n";
    OrganizerModel fromOlder;
    QVERIFY(StationFile::ReadArchive(older, fromOlder, u'.'));
    QCOMPARE(fromOlder.FindByID(1)->Text, kept);
    const QByteArray saved = StationFile::WriteArchive({}, fromOlder, u'.');
    OrganizerModel again;
    QVERIFY(StationFile::ReadArchive(saved, again, u'.'));
    again.Sort();
    QCOMPARE(StationFile::WriteArchive({}, again, u'.'), saved);
}

// Only the real root is refused: Rename puts back "Root" even though the view has already set
// "Top".
void tst_OrganizerModel::renameRoot()
{
    Fixture f;
    QCOMPARE(f.model.Rename(*f.jazz, "Jazz", "Root"), OrganizerModel::tRenameResult::Renamed);
    // A user's folder called Root can be renamed again; only the real root is refused.
    QCOMPARE(f.model.Rename(*f.jazz, "Root", "Jazz"), OrganizerModel::tRenameResult::Renamed);
    f.model.Root().Text = "Top";
    QCOMPARE(f.model.Rename(f.model.Root(), "Root", "Top"), OrganizerModel::tRenameResult::RootRefused);
    QCOMPARE(f.model.Root().Text, QStringLiteral("Root"));
}

// Checks each refusal in turn. Dropping Cool on Jazz is SameAsSource because Jazz is already its
// parent. A folder "cool" at the root clashes case-folded with "Cool". Stations (News, Blue)
// cannot take children. No refusal changes the count of 6, which is the fixture's 5 plus the added
// folder.
void tst_OrganizerModel::moveRefusals()
{
    using R = OrganizerModel::tMoveResult;
    Fixture f;
    QCOMPARE(f.model.Move(f.cool, nullptr), R::NoTarget);
    QCOMPARE(f.model.Move(f.cool, f.cool), R::SameAsSource);
    QCOMPARE(f.model.Move(f.cool, f.jazz), R::SameAsSource);
    QCOMPARE(f.model.Move(&f.model.Root(), f.jazz), R::RootDragged);
    QCOMPARE(f.model.Move(f.jazz, f.cool), R::ParentOntoChild);
    f.model.InsertFirstChild(f.model.Root(), "cool", std::make_shared<tFolder>(0, 9));
    QCOMPARE(f.model.Move(f.cool, &f.model.Root()), R::NameExists);
    QCOMPARE(f.model.Move(f.cool, f.news), R::WrongTarget);
    QCOMPARE(f.model.Move(f.news, f.blue), R::WrongTarget);
    QCOMPARE(OrganizerModel::MoveMessage(R::WrongTarget), QStringLiteral("You cant drop this type of node here!"));
    QCOMPARE(OrganizerModel::MoveMessage(R::ParentOntoChild), QStringLiteral("Cant drop parent onto child"));
    QCOMPARE(f.model.Count(), std::size_t{6});
}

// A moved node goes to the back of its new parent's children and keeps its ID, only its ParentID
// changes (2 stays 2, parent 1 becomes 5), and its subtree moves with it unchanged.
void tst_OrganizerModel::moveKeepsIDs()
{
    Fixture f;
    f.model.InsertFirstChild(f.model.Root(), "Rock", std::make_shared<tFolder>(0, 5));
    OrganizerNode *rock = f.model.Root().Children.front().get();
    QCOMPARE(f.model.Move(f.cool, rock), OrganizerModel::tMoveResult::Moved);
    QCOMPARE(f.cool->Parent, rock);
    QCOMPARE(rock->Children.back().get(), f.cool);
    QCOMPARE(f.cool->Record->ParentID, 5);
    QCOMPARE(f.cool->Record->ID, 2);
    QCOMPARE(f.blue->Parent, f.cool);
    QCOMPARE(f.blue->Record->ParentID, 2);
    QVERIFY(f.jazz->Children.empty());
    QCOMPARE(f.model.Count(), std::size_t{6});
}

QTEST_GUILESS_MAIN(tst_OrganizerModel)
#include "tst_organizermodel.moc"
