/*
 * Shows the bytes of one kind of device operation as rows of hex cells, and a row pattern of zeros
 * when no operation runs. The device controller's progress signal fills the label and its end
 * signal restores the placeholder. The game host switches that link: it is cut when a game starts
 * and made again on stop or suspend. Both texts go through formatLines, which fits them to the
 * label's width.
 */
#include "platform/desktop/pages/DataFlowWidget.h"

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The trailing space counts: it separates the repeated cells and includes the gap in the measured
// cell width.
const QString cellTemplate = QStringLiteral("0x00 ");

} // namespace

DataFlowWidget::DataFlowWidget(GameHost* host, DeviceManager* deviceManager, DeviceProperties::Command command,
                               QWidget* parent)
    : QWidget(parent), deviceManager(deviceManager), command(command)
{
    setAttribute(Qt::WA_StyledBackground);
    layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    titleLabel = new QLabel(this);
    dataLabel = new AutoWrappingLabel(this);
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("dataFlowLabel"));
    uiutil::setObjectAndAccessibleName(this, dataLabel, QStringLiteral("dataFlow"));
    dataLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(titleLabel);
    layout->addWidget(dataLabel);
    // Still one long line here; the first showEvent cuts it into rows.
    placeholder = cellTemplate.repeated(39);

    connectSignals();
    connect(host, &GameHost::onStart, this, &DataFlowWidget::disconnectSignals, Qt::UniqueConnection);
    connect(host, &GameHost::onStop, this, &DataFlowWidget::connectSignals, Qt::UniqueConnection);
    connect(host, &GameHost::onSuspend, this, &DataFlowWidget::connectSignals, Qt::UniqueConnection);
    retranslate();
    dataLabel->setText(placeholder);
}

void DataFlowWidget::connectSignals()
{
    if (!deviceManager)
        return;
    DeviceController* controller = deviceManager->getDeviceController();
    // Stop and suspend can both lead here without a start in between. The unique connection keeps
    // a second call from delivering each update twice.
    connect(controller, &DeviceController::onOperationProgress, this, &DataFlowWidget::updateDataFlow,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onOperationEnd, this, &DataFlowWidget::clearDataFlow, Qt::UniqueConnection);
}

void DataFlowWidget::disconnectSignals()
{
    if (deviceManager)
        disconnect(deviceManager->getDeviceController(), nullptr, this, nullptr);
}

void DataFlowWidget::updateDataFlow(DeviceProperties::Command operation, float progress, QByteArray data)
{
    Q_UNUSED(progress);
    // The controller reports other commands too, and a hidden widget skips the formatting work.
    if (!isVisible() || operation != command)
        return;
    // Bytes 01 and AB become "01 ab" and then, with the prefix, "0x01 0xab".
    QStringList cells = QString::fromLatin1(data.toHex(' ')).split(QLatin1Char(' '));
    for (QString& cell : cells)
        cell.prepend(QStringLiteral("0x"));
    dataLabel->setText(formatLines(cells.join(QLatin1Char(' ')), dataLabel, MaxLines));
}

void DataFlowWidget::clearDataFlow()
{
    if (dataLabel->text() != placeholder)
        dataLabel->setText(placeholder);
}

QString DataFlowWidget::formatLines(const QString& text, QWidget* label, const int& maxLines)
{
    const QStringList cells = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int advance = label->fontMetrics().horizontalAdvance(cellTemplate);
    // At least one cell per line, even in a label narrower than a cell: a step of 0 would never
    // advance the loop below.
    const int perLine = std::max(1, advance > 0 ? label->width() / advance : 1);
    QStringList lines;
    for (qsizetype start = 0; start < cells.size() && lines.size() < maxLines; start += perLine) {
        const QStringList slice = cells.mid(start, perLine);
        // An incomplete row is dropped unless it is the first: at 4 cells per line, 10 cells give
        // two full rows and the last 2 are left out.
        if (!lines.isEmpty() && slice.size() < perLine)
            break;
        lines.append(slice.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

void DataFlowWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The placeholder may be cut only once. Its rows are joined by line breaks, and formatLines
    // splits at spaces, so a second pass would take the cells on either side of a break for one.
    if (shown)
        return;
    shown = true;
    // Has to be read before the placeholder changes, or the label's old text would no longer match
    // it.
    const bool showingPlaceholder = dataLabel->text() == placeholder;
    placeholder = formatLines(placeholder, dataLabel, MaxLines);
    if (showingPlaceholder)
        dataLabel->setText(placeholder);
}

void DataFlowWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void DataFlowWidget::retranslate()
{
    titleLabel->setText(tr("Data Flow:"));
}
