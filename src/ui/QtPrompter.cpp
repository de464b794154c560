/*
 * Provides the interactive Prompter and the switch that lets another be installed. instance()
 * returns the installed prompter if there is one, else a function-static InteractivePrompter built
 * on first use. Its message boxes and text prompt carry kTitle, except titledQuestion; the file
 * dialogs get no caption. All of them are placed over ownerFor(parent).
 */
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace quarven {

namespace {

const QString kTitle = QStringLiteral("Quarven");

Prompter* g_installed = nullptr;

} // namespace

Prompter& Prompter::instance() {
    static InteractivePrompter interactive;
    return g_installed ? *g_installed : interactive;
}

void Prompter::setInstance(Prompter* prompter) {
    // Not owned: the installed prompter must outlive its use, and nullptr falls back to the
    // interactive one.
    g_installed = prompter;
}

QWidget* Prompter::ownerFor(QWidget* parent) {
    // A parent whose window is hidden is passed over, and the first visible splash screen among
    // the top-level widgets is used instead.
    if (parent && parent->window()->isVisible()) {
        return parent;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowType() == Qt::SplashScreen) {
            return top;
        }
    }
    return nullptr;
}

Prompter::Answer Prompter::titledQuestion(QWidget* parent, const QString&, const QString& text) {
    // The base version drops the title and offers no Cancel.
    return question(parent, text, false);
}

void InteractivePrompter::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(ownerFor(parent), kTitle, text, QMessageBox::Ok);
}

void InteractivePrompter::information(QWidget* parent, const QString& text) {
    QMessageBox::information(ownerFor(parent), kTitle, text, QMessageBox::Ok);
}

void InteractivePrompter::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(ownerFor(parent), kTitle, text, QMessageBox::Ok);
}

void InteractivePrompter::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, ownerFor(parent));
    box.exec();
}

Prompter::Answer InteractivePrompter::question(QWidget* parent, const QString& text, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) {
        buttons |= QMessageBox::Cancel;
    }
    switch (QMessageBox::question(ownerFor(parent), kTitle, text, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result, such as closing the box, counts as Cancel when Cancel was offered and
        // as No otherwise.
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

Prompter::Answer InteractivePrompter::titledQuestion(QWidget* parent, const QString& title,
                                                     const QString& text) {
    // Anything but Yes counts as No.
    return QMessageBox::question(ownerFor(parent), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

QString InteractivePrompter::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(ownerFor(parent), QString(), QString(), filter);
}

QString InteractivePrompter::saveFileName(QWidget* parent, const QString& filter) {
    // With DontConfirmOverwrite, the dialog itself never asks about replacing an existing file.
    return QFileDialog::getSaveFileName(ownerFor(parent), QString(), QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<QString> InteractivePrompter::inputText(QWidget* parent, const QString& prompt,
                                                      const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(ownerFor(parent), kTitle, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled prompt gives nullopt, so an accepted empty text stays distinct from cancelling.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

int InteractivePrompter::runModal(QDialog& dialog) {
    return dialog.exec();
}

} // namespace quarven
