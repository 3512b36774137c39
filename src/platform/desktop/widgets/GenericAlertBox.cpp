/*
 * Builds an alert from the caller's texts. Title and message are escaped to HTML first, then the
 * fixed extra markup is appended to the message, so that only our own tags take effect in the rich
 * text labels.
 */
#include "platform/desktop/widgets/GenericAlertBox.h"

#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

QString plainToHtml(const QString& text)
{
    // Escaping comes first, or the inserted line breaks would be escaped too: "a<b", a newline and
    // "c" become "a&lt;b<br>c".
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

} // namespace

GenericAlertBox::GenericAlertBox(const QString& title, const QString& message, ErrorMessages::ExtraMessage extra,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                 QMessageBox::Icon icon, QWidget* parent)
    : TranlatableMessageBox(parent)
{
    uiutil::setAccessibleName(this, this, QStringLiteral("genericAlertDialog"));
    setTextFormat(Qt::RichText);
    setText(plainToHtml(title));
    // An extra message without an entry in the map adds nothing.
    setInformativeText(plainToHtml(message) + extraMessageTexts().value(extra));
    // QMessageBox applies the text format to the main label only; the informative label would otherwise guess,
    // and a message without a tag would show its escapes literally.
    if (auto* informative = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        // The label is looked up after setInformativeText because QMessageBox creates it only when
        // it gets a text.
        informative->setTextFormat(Qt::RichText);
    }
    setStandardButtons(buttons);
    setDefaultButton(defaultButton);
    setIconType(this, icon);
}

const QMap<ErrorMessages::ExtraMessage, QString>& GenericAlertBox::extraMessageTexts()
{
    // Built and translated on the first call, then kept in that language for the rest of the run.
    static const QMap<ErrorMessages::ExtraMessage, QString> texts{
        {ErrorMessages::NoExtraMessage, QString()},
        {ErrorMessages::CleanCartridgePins,
         QStringLiteral("<br><br>") +
             QCoreApplication::translate("GenericAlertBox",
                                         "Tip: dust on the cartridge's pins often stops a read. Clean them gently "
                                         "and insert the cartridge again.") +
             QStringLiteral(" <a href=\"%1\" style=\"color: white;\">").arg(supportlinks::cleaningPinsArticle()) +
             QCoreApplication::translate("GenericAlertBox", "How to clean the pins") + QStringLiteral("</a>")},
    };
    return texts;
}

// Does nothing: the texts arrive ready-made, so there is no source string to translate again.
void GenericAlertBox::retranslate()
{
}
