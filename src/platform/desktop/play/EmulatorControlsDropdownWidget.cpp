#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"

#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"
#include "services/Paths.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString EntryPrefix = QStringLiteral("  ");
const QString ActivePrefix = QStringLiteral("\u2713 ");
const QString EntryObjectName = QStringLiteral("shaderLabel");

} // namespace

EmulatorControlsDropdownWidget::EmulatorControlsDropdownWidget(float opacity, QPoint anchor, QWidget* container,
                                                               QWidget* parent)
    : QWidget(parent), anchor(anchor), container(container)
{
    outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setAlignment(Qt::AlignLeft);

    entriesLayout = new QVBoxLayout();
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->setSpacing(2);
    entriesLayout->setAlignment(Qt::AlignTop);

    entries = new QWidget(this);
    entries->setObjectName(QStringLiteral("container"));
    entries->setLayout(entriesLayout);
    entries->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    wrapper = new QWidget(this);
    wrapper->setObjectName(QStringLiteral("scrollWrapper"));
    wrapper->setStyleSheet(QStringLiteral("background: black; border-radius: 10px;"));
    auto* wrapperLayout = new QVBoxLayout(wrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->setSpacing(0);

    scrollArea = new QScrollArea(this);

    opacityEffect = new QGraphicsOpacityEffect(this);
    opacityEffect->setOpacity(opacity);
    setGraphicsEffect(opacityEffect);

    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setMinimumSize(150, 240);
    hide();
}

void EmulatorControlsDropdownWidget::setCurrentText(const QString& text)
{
    currentText = text;
}

void EmulatorControlsDropdownWidget::addItem(const QString& text, const QVariant& data)
{
    Q_UNUSED(data);
    auto* label = new EmulatorControlsDropdownLabel(entries);
    label->setObjectName(EntryObjectName);
    label->setText(EntryPrefix + text);
    label->setCursor(Qt::PointingHandCursor);
    labels.append({label, text});
    if (text == currentText)
        setActiveLabel(label);
    connect(label, &ClickableLabel::onClicked, this, [this, label, text] {
        setActiveLabel(label);
        emit currentTextChanged(text);
        hide();
    });
    entriesLayout->addWidget(label);
    adjustWidth();
}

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
    if (label == activeLabel)
        activeLabel = nullptr;
    labels.erase(found);
    entriesLayout->removeWidget(label);
    delete label;
}

void EmulatorControlsDropdownWidget::syncItems(const QStringList& names)
{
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
    auto* separator = new QFrame(entries);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setStyleSheet(QStringLiteral("background-color: #444; margin: 5px 10px;"));
    separator->setFixedHeight(1);
    entriesLayout->addWidget(separator);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::addInstallEntry()
{
    addSeparator();
    installLabel = new EmulatorControlsDropdownLabel(entries);
    installLabel->setObjectName(QStringLiteral("installShadersLabel"));
    installLabel->setCursor(Qt::PointingHandCursor);
    retranslate();
    connect(installLabel, &ClickableLabel::onClicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(Paths::getShadersPath()));
        hide();
    });
    entriesLayout->addWidget(installLabel);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::removeInstallEntry()
{
    if (!installLabel)
        return;
    const int index = entriesLayout->indexOf(installLabel);
    if (index > 0) {
        QLayoutItem* before = entriesLayout->itemAt(index - 1);
        if (QWidget* separator = before ? before->widget() : nullptr) {
            entriesLayout->removeWidget(separator);
            delete separator;
        }
    }
    entriesLayout->removeWidget(installLabel);
    delete installLabel;
    installLabel = nullptr;
}

void EmulatorControlsDropdownWidget::finalizeLayout()
{
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->horizontalScrollBar()->setEnabled(false);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea { padding-top: 10px; padding-bottom: 10px; }"));

    auto* holder = new QWidget();
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(10, 0, 10, 0);
    holderLayout->addWidget(entries);
    scrollArea->setWidget(holder);

    wrapper->layout()->addWidget(scrollArea);
    outerLayout->addWidget(wrapper);
    adjustWidth();
}

void EmulatorControlsDropdownWidget::adjustWidth()
{
    entries->adjustSize();
    setFixedWidth(std::clamp(entries->sizeHint().width() + 50, 150, 350));
}

void EmulatorControlsDropdownWidget::setAnchor(QPoint point)
{
    anchor = point;
}

void EmulatorControlsDropdownWidget::setActiveLabel(EmulatorControlsDropdownLabel* label)
{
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
    return QString();
}

void EmulatorControlsDropdownWidget::showEvent(QShowEvent* event)
{
    // Sized before it is placed, so that a width changed by the last entries still centres it on its button.
    adjustWidth();
    const QPoint origin = container ? container->pos() : QPoint();
    move(origin.x() + anchor.x() - width() / 2, origin.y() + anchor.y() - height() - 10);
    if (activeLabel)
        scrollArea->ensureWidgetVisible(activeLabel, 50, 50);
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
    if (installLabel)
        installLabel->setText(tr("  Install shaders..."));
}
