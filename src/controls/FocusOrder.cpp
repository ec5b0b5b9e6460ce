#include "controls/FocusOrder.h"

#include <QWidget>

#include <vector>

namespace {

bool TakesFocus(const QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

/// The first widget of Top's branch, in the order of the tree, that takes the focus.
QWidget *FirstTakingFocus(QWidget *Top)
{
    std::vector<QWidget *> pending{Top};
    while (!pending.empty()) {
        QWidget *w = pending.back();
        pending.pop_back();
        if (TakesFocus(w))
            return w;
        const QObjectList &children = w->children();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            auto *widget = qobject_cast<QWidget *>(*child);
            if (widget && !widget->isWindow())
                pending.push_back(widget);
        }
    }
    return nullptr;
}

/// The first widget after Container's branch, in the order of the window's tree, that takes the
/// focus; nullptr when none follows.
QWidget *NextTakingFocus(QWidget &Container)
{
    for (QWidget *node = &Container; !node->isWindow(); node = node->parentWidget()) {
        const QObjectList &siblings = node->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(node) + 1; i < siblings.size(); ++i) {
            auto *widget = qobject_cast<QWidget *>(siblings[i]);
            if (!widget || widget->isWindow())
                continue;
            if (QWidget *found = FirstTakingFocus(widget))
                return found;
        }
    }
    return nullptr;
}

} // namespace

void MakeInFocusOrder(QWidget &Container, const std::function<void()> &Make)
{
    QWidget *window = Container.window();
    QWidget *lastBefore = window->previousInFocusChain();
    Make();
    // What was made stands after lastBefore, at the end of the chain; next, outside Container,
    // stands before it.
    std::vector<QWidget *> made;
    for (QWidget *w = lastBefore->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (TakesFocus(w))
            made.push_back(w);
    }
    QWidget *next = NextTakingFocus(Container);
    if (made.empty() || !next)
        return; // nothing to move, or nothing follows: the end of the chain is the place
    // They go between next and what stands before it. Qt puts a widget in the chain only after
    // one that takes the focus: that one does for as long as this takes.
    QWidget *before = next->previousInFocusChain();
    if (before == window)
        return;
    const Qt::FocusPolicy policy = before->focusPolicy();
    if (!TakesFocus(before))
        before->setFocusPolicy(Qt::TabFocus);
    QWidget *previous = before;
    for (QWidget *w : made) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    before->setFocusPolicy(policy);
}
