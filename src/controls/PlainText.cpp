/*
 * Escapes text from files or the user: wraps it as escaped rich text only when Qt would guess
 * markup, and neutralises menu mnemonics and tabs.
 */
#include "controls/PlainText.h"

#include <QTextDocument>

QString PlainTextForDisplay(const QString &Text)
{
    if (!Qt::mightBeRichText(Text))
        return Text;
    return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString PlainTextForMenu(const QString &Text)
{
    QString caption = Text;
    caption.replace(u'&', QStringLiteral("&&"));
    caption.replace(u'\t', u' ');
    return caption;
}
