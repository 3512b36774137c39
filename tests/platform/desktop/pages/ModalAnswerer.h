#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the modal windows a page opens (file dialogs, message boxes) from inside the loop that shows them. An
// answer not yet given when the answerer goes is dropped with it.
class ModalAnswerer
{
public:
    // Runs `answer` on the first visible top-level widget of type T once it shows.
    template <typename T> void answer(std::function<void(T*)> handler)
    {
        auto* timer = new QTimer(owner.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, handler] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* found = qobject_cast<T*>(widget);
                if (found && found->isVisible()) {
                    timer->stop();
                    timer->deleteLater();
                    handler(found);
                    return;
                }
            }
        });
        timer->start();
    }

    // Chooses `path` in the next file dialog (an empty path cancels it), after `inspect` has looked at the dialog.
    void chooseFile(const QString& path, std::function<void(QFileDialog*)> inspect = {})
    {
        answer<QFileDialog>([path, inspect](QFileDialog* dialog) {
            if (inspect)
                inspect(dialog);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // selectFile() leaves the name field as it is while the field has the keyboard focus, which it gets
            // once the window system activates the dialog, at a time of its own: with the focus on the field the
            // dialog would answer what the field held (its initial text) instead of `path`.
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(path);
            // Past the overwrite question, as a user who already confirmed it.
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }

private:
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
};
