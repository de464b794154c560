/*
 * Implements the program's Enter-key rules with Qt default buttons and an event filter.
 * makeOkDefault relies on QPushButton's default and auto-default handling; pressOnEnter installs
 * one EnterPresses filter, owned by the group, on the line edits and item views that exist at the
 * call.
 */
#include "ui/QtDialogKeys.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace quarven {

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is masked off so keypad Enter counts; Shift, Ctrl or Alt make it not an
    // Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Presses its button when Enter reaches one of the controls it watches.
class EnterPresses : public QObject {
public:
    EnterPresses(QPushButton* button, QObject* parent) : QObject(parent), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isEnter(event) && m_button) {
            if (m_button->isEnabled() && m_button->isVisible()) {
                m_button->click();
            }
            // Enter is consumed even when the button is disabled or hidden, so the control never
            // acts on it; once the button is deleted, the key passes through.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> m_button;
};

} // namespace

void makeOkDefault(QDialog& dialog, QPushButton* ok) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }
    ok->setDefault(true);
}

void pressOnEnter(QWidget* group, QPushButton* button) {
    auto* presses = new EnterPresses(button, group);
    for (QLineEdit* field : group->findChildren<QLineEdit*>()) {
        field->installEventFilter(presses);
    }
    for (QAbstractItemView* list : group->findChildren<QAbstractItemView*>()) {
        list->installEventFilter(presses);
    }
}

} // namespace quarven
