/*
 * Runs a pop-up list of names in which at most one entry is marked active. Each label is stored
 * beside its plain name, and lookups compare that name, never the displayed text with its prefix.
 * A click marks the entry, emits the name and closes the list, while selectByText only moves the
 * mark. The install entry stays outside the stored pairs, so syncing the names leaves it alone.
 * The width is recomputed when entries are added and again on showing.
 */
#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"

#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"
#include "services/Paths.h"

#include <QDesktopServices>
#include <QEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both prefixes are two characters long and only decorate the display: "Foo" is shown as "  Foo",
// or with the check mark while active.
const QString EntryPrefix = QStringLiteral("  ");
const QString ActivePrefix = QStringLiteral("\u2713 ");
const QString EntryObjectName = QStringLiteral("shaderLabel");

} // namespace

EmulatorControlsDropdownWidget::EmulatorControlsDropdownWidget(float opacity, QPoint anchor, QWidget* container,
                                                               QWidget* parent)
    : QWidget(parent), anchor(anchor), container(container)
{
    frame = dropdownutil::buildFrame(this, opacity);
    setMinimumSize(150, 240);
    // An explicitly hidden child stays hidden when its parent is shown, so the list waits for its
    // own show call.
    hide();
}

// Only remembers the name; entries already in the list are not re-marked. Call it before addItem,
// which compares each new entry with it.
void EmulatorControlsDropdownWidget::setCurrentText(const QString& text)
{
    currentText = text;
}

void EmulatorControlsDropdownWidget::addItem(const QString& text, const QVariant& data)
{
    Q_UNUSED(data);
    auto* label = new EmulatorControlsDropdownLabel(frame.entries);
    label->setObjectName(EntryObjectName);
    label->setText(EntryPrefix + text);
    label->setCursor(Qt::PointingHandCursor);
    // Stored before setActiveLabel runs, because that looks the name up in labels and would
    // otherwise show a check mark with no name.
    labels.append({label, text});
    if (text == currentText)
        setActiveLabel(label);
    // The mark moves before the signal goes out, so receivers already find the new entry active.
    // Clicking the active entry emits its name again.
    connect(label, &ClickableLabel::onClicked, this, [this, label, text] {
        setActiveLabel(label);
        emit currentTextChanged(text);
        hide();
    });
    frame.entriesLayout->addWidget(label);
    adjustWidth();
}

// Emits nothing, so code can follow a change made elsewhere without triggering it again. An
// unknown name leaves the present mark as it is.
void EmulatorControlsDropdownWidget::selectByText(const QString& text)
{
    const auto found =
        std::find_if(labels.cbegin(), labels.cend(), [&](const auto& entry) { return entry.second == text; });
    if (found != labels.cend())
        setActiveLabel(found->first);
}

bool EmulatorControlsDropdownWidget::containsItem(const QString& text) const
{
    return std::any_of(labels.cbegin(), labels.cend(), [&](const auto& entry) { return entry.second == text; });
}

void EmulatorControlsDropdownWidget::removeItem(const QString& text)
{
    const auto found =
        std::find_if(labels.begin(), labels.end(), [&](const auto& entry) { return entry.second == text; });
    if (found == labels.end())
        return;
    EmulatorControlsDropdownLabel* label = found->first;
    // Cleared before the delete, since the next setActiveLabel would otherwise restyle a destroyed
    // label.
    if (label == activeLabel)
        activeLabel = nullptr;
    labels.erase(found);
    frame.entriesLayout->removeWidget(label);
    delete label;
}

void EmulatorControlsDropdownWidget::syncItems(const QStringList& names)
{
    // Names are collected first because removeItem erases from labels, which must not happen while
    // the loop walks it. With A, B, C listed and B, D wanted, A and C go, B keeps its label and
    // any mark, and D is added. A name given twice is added once.
    QStringList gone;
    for (const auto& entry : std::as_const(labels))
        if (!names.contains(entry.second))
            gone.append(entry.second);
    for (const QString& name : std::as_const(gone))
        removeItem(name);
    for (const QString& name : names)
        if (!containsItem(name))
            addItem(name, QVariant());
}

void EmulatorControlsDropdownWidget::addSeparator()
{
    dropdownutil::addSeparator(frame);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::addInstallEntry()
{
    addSeparator();
    installLabel = new EmulatorControlsDropdownLabel(frame.entries);
    installLabel->setObjectName(QStringLiteral("installShadersLabel"));
    installLabel->setCursor(Qt::PointingHandCursor);
    // Sets the text through the same function that handles a language change, so the wording lives
    // in one place.
    retranslate();
    connect(installLabel, &ClickableLabel::onClicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(Paths::getShadersPath()));
        hide();
    });
    frame.entriesLayout->addWidget(installLabel);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::removeInstallEntry()
{
    if (!installLabel)
        return;
    // addInstallEntry puts a separator just before the label, so the widget at the preceding index
    // goes too. At index 0 there is nothing before it.
    const int index = frame.entriesLayout->indexOf(installLabel);
    if (index > 0) {
        QLayoutItem* before = frame.entriesLayout->itemAt(index - 1);
        if (QWidget* separator = before ? before->widget() : nullptr) {
            frame.entriesLayout->removeWidget(separator);
            delete separator;
        }
    }
    frame.entriesLayout->removeWidget(installLabel);
    delete installLabel;
    // Reset so that a second call returns early and retranslate skips the deleted label.
    installLabel = nullptr;
}

void EmulatorControlsDropdownWidget::finalizeLayout()
{
    dropdownutil::finishFrame(frame, true);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::adjustWidth()
{
    frame.entries->adjustSize();
    // Adds 50 to the content width and keeps the result within 150 to 350: a hint of 80 gives 150,
    // 200 gives 250 and 400 gives 350.
    setFixedWidth(std::clamp(frame.entries->sizeHint().width() + 50, 150, 350));
}

void EmulatorControlsDropdownWidget::setAnchor(QPoint point)
{
    anchor = point;
}

void EmulatorControlsDropdownWidget::setActiveLabel(EmulatorControlsDropdownLabel* label)
{
    // The old entry is restored first, so it must still exist. Passing null just clears the mark.
    // The style is set inline because changing an object name alone does not make Qt evaluate
    // style sheets again.
    if (activeLabel) {
        activeLabel->setObjectName(EntryObjectName);
        activeLabel->setText(EntryPrefix + nameOf(activeLabel));
        activeLabel->setStyleSheet(QStringLiteral("color: #bbb;"));
    }
    activeLabel = label;
    if (activeLabel) {
        activeLabel->setObjectName(EmulatorControlsDropdownLabel::ActiveObjectName);
        activeLabel->setStyleSheet(QStringLiteral("font-weight: 800; color: #50C878;"));
        activeLabel->setText(ActivePrefix + nameOf(activeLabel));
    }
}

QString EmulatorControlsDropdownWidget::nameOf(EmulatorControlsDropdownLabel* label) const
{
    for (const auto& entry : labels)
        if (entry.first == label)
            return entry.second;
    // A label that is not a stored entry, such as the install label, yields an empty name.
    return QString();
}

void EmulatorControlsDropdownWidget::showEvent(QShowEvent* event)
{
    // Sized before it is placed, so that a width changed by the last entries still centres it on its button.
    adjustWidth();
    dropdownutil::placeAbove(this, container, anchor);
    // Scrolls the active entry into view with a 50 pixel margin, so a long list opens at the
    // current choice.
    if (activeLabel)
        frame.scrollArea->ensureWidgetVisible(activeLabel, 50, 50);
    QWidget::showEvent(event);
}

void EmulatorControlsDropdownWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void EmulatorControlsDropdownWidget::retranslate()
{
    // A language change can arrive while there is no install entry. The other entries are names
    // and are not translated.
    if (installLabel)
        installLabel->setText(tr("  Install shaders..."));
}
