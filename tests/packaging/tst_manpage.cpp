#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

// The manual page as `man` shows it: groff renders it without a warning, it has the sections a
// manual page is looked up by, and it names the same environment variables as the README.
class tst_manpage : public QObject
{
    Q_OBJECT

private slots:
    void rendersWithoutWarnings();
    void environmentAsTheReadme();

private:
    /// The page rendered for a terminal, its bold and underlining taken out; the warnings in `warnings`.
    static QString render(const QStringList &options, QByteArray &warnings);
    static QByteArray readFile(const QString &path);
    static QSet<QString> variables(const QString &text);
};

QByteArray tst_manpage::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> tst_manpage::variables(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression name(QStringLiteral("KORVALO_[A-Z_]+[A-Za-z]*"));
    for (const QRegularExpressionMatch &match : name.globalMatch(text))
        names.insert(match.captured());
    return names;
}

QString tst_manpage::render(const QStringList &options, QByteArray &warnings)
{
    QProcess groff;
    groff.start(QStringLiteral("groff"), QStringList{"-ww", "-man", "-Tutf8"} + options + QStringList{KORVALO_MANPAGE});
    if (!groff.waitForFinished(60000) || groff.exitStatus() != QProcess::NormalExit || groff.exitCode() != 0)
        warnings += "groff failed\n";
    warnings += groff.readAllStandardError();
    // For a terminal, bold is overstruck (N\bN) and italic underlined (_\bn).
    return QString::fromUtf8(groff.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral(".\\x08")));
}

void tst_manpage::rendersWithoutWarnings()
{
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
        QSKIP("groff is not installed");
    QByteArray warnings;
    const QString shown = render({}, warnings);
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS"})
        QVERIFY2(shown.contains(QLatin1String("\n") + QLatin1String(section) + QLatin1String("\n")), section);
    for (const char *named : {"korvalo - ", "--help", "--version", "\\CONFIGURE", "Korvalo.ini", "Korvalo.db", "NoName.Kvs",
                              "Korvalo.html", "Korvalo.txt", "~/.config/korvalo/"})
        QVERIFY2(shown.contains(QLatin1String(named)), named);
    QVERIFY2(!shown.contains(QLatin1Char('@')), "a placeholder left unfilled");
}

void tst_manpage::environmentAsTheReadme()
{
    // The README's table of environment variables is the list the manual page describes.
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
        QSKIP("groff is not installed");
    const QString readme = QString::fromUtf8(readFile(QFINDTESTDATA("../../README.md")));
    const int table = readme.indexOf(QLatin1String("## Environment variables"));
    QVERIFY(table >= 0);
    const QSet<QString> listed = variables(readme.mid(table, readme.indexOf(QLatin1String("\n## "), table + 1) - table));
    QVERIFY(listed.size() >= 7);
    QByteArray warnings;
    // One long line a paragraph, so that no name is broken at a line's end.
    QCOMPARE(variables(render({QStringLiteral("-rLL=2000n")}, warnings)), listed);
}

QTEST_GUILESS_MAIN(tst_manpage)
#include "tst_manpage.moc"
