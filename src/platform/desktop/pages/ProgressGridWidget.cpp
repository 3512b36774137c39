/*
 * Shows the progress of a device operation by colouring cells in a shuffled order, and runs a
 * timed wave between two checkpoints of the page's own command. Controller signals drive it: a
 * start clears the cells and records the command, progress lights them, and an end or failure
 * fades them out. The recorded command selects the colours and filters later reports. The fill
 * count is a position in the shuffled order, not a cell index. Cells exist only after the first
 * show, so code that indexes them first checks that the widget is visible.
 */
#include "platform/desktop/pages/ProgressGridWidget.h"

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/AnimatedCell.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRandomGenerator64>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString emptyState = QStringLiteral("empty");
const QString activeState = QStringLiteral("active");
const QString completeState = QStringLiteral("complete");

// One generator, seeded at the first call, serves all grids, so each shuffle continues the same
// sequence instead of starting a new one.
QRandomGenerator& shuffleGenerator()
{
    static QRandomGenerator generator(static_cast<quint32>(QRandomGenerator64::global()->generate()));
    return generator;
}

// This is the state a cell is heading for: it is set before the colour animation starts, so a cell
// still fading already counts as being in its new state.
QString stateOf(const AnimatedCell* cell)
{
    return cell->property("state").toString();
}

} // namespace

ProgressGridWidget::ProgressGridWidget(GameHost* host, DeviceManager* deviceManager, DeviceProperties::Command command,
                                       QWidget* parent)
    : QWidget(parent), deviceManager(deviceManager), pageCommand(command), current(command)
{
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    title = new QLabel(this);
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    layout->addWidget(title);
    // The order starts as 0 to 255 and is changed only by swaps, so it stays a permutation: each
    // cell turns up exactly once in a full run.
    for (int k = 0; k < CellCount; ++k)
        cellOrder.append(k);
    shuffleCellOrder();
    cycleTimer = new QTimer(this);
    connect(cycleTimer, &QTimer::timeout, this, &ProgressGridWidget::cycleGrid);
    connectSignals();
    retranslate();
    // The host's signals stay connected for the widget's whole life; only the controller's are
    // dropped and restored around a game.
    connect(host, &GameHost::onStart, this, &ProgressGridWidget::disconnectSignals, Qt::UniqueConnection);
    connect(host, &GameHost::onStop, this, &ProgressGridWidget::connectSignals, Qt::UniqueConnection);
    connect(host, &GameHost::onSuspend, this, &ProgressGridWidget::connectSignals, Qt::UniqueConnection);
}

// The cells are built at the grid's first show: four data pages hold a grid each, and 1024 cells built and styled
// with the main window cost start-up time and memory for pages most runs never open. Progress and the wave only touch
// the cells of a grid on screen.
void ProgressGridWidget::buildGrid()
{
    if (!cellList.isEmpty())
        return;
    auto* grid = new QWidget(this);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // Cells run down each column first: index 19 goes to row 3 (19 % 8) of column 2 (19 / 8). The
    // column wave in cycleGrid computes its indices from this layout.
    for (int k = 0; k < columns * rows; ++k) {
        auto* cell = new AnimatedCell(grid);
        cell->setProperty("state", emptyState);
        gridLayout->addWidget(cell, k % rows, k / rows, Qt::AlignLeft);
        cellList.append(cell);
    }
    layout()->addWidget(grid);
    // Added to a widget on screen, a child is shown only by a later queued call, and the layouts above take the
    // grid's size only at later layout requests: both at once, so that no frame and nothing placed over the page (the
    // tour's callouts) sees the page without its grid.
    if (!isVisible())
        return;
    grid->show();
    // Each layout tells the one above of a new size only from its own posted request: from the grid up, at once.
    for (QWidget* widget = this; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (QLayout* layout = widget->layout())
            layout->activate();
    }
}

bool ProgressGridWidget::isCycling() const
{
    return cycleTimer->isActive();
}

// A suspend followed by a stop calls this twice. Without the unique connections each signal would
// then arrive twice, and a checkpoint would start the wave and cancel it at once.
void ProgressGridWidget::connectSignals()
{
    if (!deviceManager)
        return;
    DeviceController* controller = deviceManager->getDeviceController();
    connect(controller, &DeviceController::onOperationProgress, this, &ProgressGridWidget::setProgress,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onOperationStart, this, &ProgressGridWidget::startOperation,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onOperationCheckpoint, this, &ProgressGridWidget::handleCheckpoint,
            Qt::UniqueConnection);
    connect(controller, &DeviceController::onOperationEnd, this, &ProgressGridWidget::cleanup, Qt::UniqueConnection);
    connect(controller, &DeviceController::onOperationFail, this, &ProgressGridWidget::cleanup, Qt::UniqueConnection);
}

void ProgressGridWidget::disconnectSignals()
{
    if (deviceManager)
        disconnect(deviceManager->getDeviceController(), nullptr, this, nullptr);
}

// Returns the background first and the border second. Saving to the cartridge uses the same pair
// for active and complete cells, and a command without colours of its own, NoCommand included,
// looks empty in every state.
QPair<QColor, QColor> ProgressGridWidget::cellColors(int command, const QString& state)
{
    if (state == emptyState)
        return {AnimatedCell::EmptyBackground, AnimatedCell::EmptyBorder};
    const bool active = state == activeState;
    switch (command) {
    case DeviceProperties::ReadGame:
        return active ? QPair<QColor, QColor>{QColor(0x25, 0x6B, 0x46), QColor(0x0C, 0x52, 0x2D)}
                      : QPair<QColor, QColor>{QColor(0x45, 0xAD, 0x54), QColor(0x2C, 0x94, 0x3B)};
    case DeviceProperties::WriteGame:
        return active ? QPair<QColor, QColor>{QColor(0x8c, 0x0d, 0x26), QColor(0x73, 0x00, 0x0D)}
                      : QPair<QColor, QColor>{QColor(0xdc, 0x14, 0x3c), QColor(0xC3, 0x00, 0x23)};
    case DeviceProperties::ReadSave:
        return active ? QPair<QColor, QColor>{QColor(0x41, 0xB9, 0xE0), QColor(0x28, 0xA0, 0xC7)}
                      : QPair<QColor, QColor>{QColor(0x41, 0x69, 0xE1), QColor(0x28, 0x50, 0xC8)};
    case DeviceProperties::WriteSave:
        return {QColor(0x8c, 0x0d, 0x26), QColor(0x73, 0x00, 0x0D)};
    default:
        return {AnimatedCell::EmptyBackground, AnimatedCell::EmptyBorder};
    }
}

// The colours come from the current command at the time of the call, so that command has to be set
// before cells are lit. The empty colours are the same for all commands, which lets cells be
// cleared before or after it changes.
void ProgressGridWidget::setCellsState(const QList<AnimatedCell*>& targets, const QString& state, int durationMs)
{
    const QPair<QColor, QColor> colors = cellColors(current, state);
    for (AnimatedCell* cell : targets) {
        cell->setProperty("state", state);
        cell->animateTo(colors.first, colors.second, durationMs);
    }
}

// Progress is a percentage. Reports that arrive while the page is hidden are dropped; the next
// visible one catches up, because it completes every position since the last fill count.
void ProgressGridWidget::setProgress(DeviceProperties::Command command, float progress)
{
    if (!isVisible() || (parentWidget() && !parentWidget()->isVisible()))
        return;
    // After a cleanup the grid belongs to no command, and the first report that comes in claims
    // it.
    if (current == NoCommand)
        current = command;
    if (command != current)
        return;

    // Big jumps fade faster so that the colours keep up: up to 5 points takes 300 ms, 17.5 points
    // 175 ms, and 30 or more 50 ms. The last line also caps the time early in a run, for example
    // at 75 ms when progress is 10 percent.
    const float delta = progress - lastProgress;
    lastProgress = progress;
    int duration = 300;
    if (delta >= 30.0f)
        duration = 50;
    else if (delta > 5.0f)
        duration = int(300.0f - (delta - 5.0f) / 25.0f * 250.0f);
    duration = std::min(duration, int(2.5f * progress) + 50);

    // Rounding up lights a cell for the smallest progress: 10 percent of 256 is 25.6, so target is
    // 26, positions 0 to 25 are complete and position 26 is active. Above about 99.6 percent
    // target reaches 256, which has no front cell and takes the branch at the end.
    const int target = int(std::ceil(float(CellCount) * progress / 100.0f));
    if (target < 0)
        return;
    if (target < CellCount) {
        QList<AnimatedCell*> complete;
        if (target > 0) {
            AnimatedCell* cell = cellList.at(cellOrder.at(target - 1));
            // Cells already complete are skipped, so that repeated reports do not restart their
            // animation.
            if (stateOf(cell) != completeState)
                complete.append(cell);
        }
        // Fills the gap when a report skips positions. With filled at 10 and target at 14, the
        // loop takes 10 to 12, position 13 was added above, and 14 becomes the new front.
        if (target - filled > 1) {
            for (int position = filled; position <= target - 2; ++position) {
                AnimatedCell* cell = cellList.at(cellOrder.at(position));
                if (stateOf(cell) != completeState)
                    complete.append(cell);
            }
        }
        setCellsState(complete, completeState, duration);
        AnimatedCell* front = cellList.at(cellOrder.at(target));
        if (stateOf(front) != activeState)
            setCellsState({front}, activeState, duration);
        // A report of practically zero gives the grid up: cleanup drops the command and schedules
        // the fade to empty.
        if (std::fabs(progress) < 0.001f)
            cleanup(command);
        filled = target;
        return;
    }
    // Everything left completes without a fade. Once filled is 256, a repeated final report finds
    // no cells to change.
    QList<AnimatedCell*> rest;
    for (int position = filled; position < CellCount; ++position)
        rest.append(cellList.at(cellOrder.at(position)));
    setCellsState(rest, completeState, 0);
    filled = CellCount;
}

// Any command that starts takes over the grid, not just the page's own; the page's command only
// decides which checkpoints count.
void ProgressGridWidget::startOperation(DeviceProperties::Command command)
{
    clearCells();
    current = command;
    lastProgress = 0.0f;
}

// The end of a command other than the current one is ignored, so it cannot clear a grid that is
// showing another operation.
void ProgressGridWidget::cleanup(DeviceProperties::Command command)
{
    if (int(command) != current)
        return;
    if (current == NoCommand && filled == 0)
        return;
    cycleTimer->stop();
    current = NoCommand;
    // With nobody to see the fade, a hidden grid is reset right away.
    if (!isVisible()) {
        resetGrid();
        return;
    }
    cyclePosition = 0;
    filled = 0;
    lastProgress = 0.0f;
    // The wait lets the last cells finish their fade of at most 300 ms before everything fades out
    // over a second. The lit cells are collected when the timer fires, so those lit in the
    // meantime are included. With this widget as context, the call is dropped if the widget is
    // destroyed first.
    QTimer::singleShot(300, this, [this] {
        QList<AnimatedCell*> lit;
        for (AnimatedCell* cell : std::as_const(cellList)) {
            if (stateOf(cell) != emptyState)
                lit.append(cell);
        }
        setCellsState(lit, emptyState, 1000);
        shuffleCellOrder();
    });
}

// The fill count refers to positions in the old order, so it goes back to 0 along with the new
// shuffle.
void ProgressGridWidget::resetGrid()
{
    cycleTimer->stop();
    cyclePosition = 0;
    filled = 0;
    lastProgress = 0.0f;
    clearCells();
    shuffleCellOrder();
}

// Checkpoints work as a switch: one starts the wave, with a step every 250 ms, and the next stops
// it and empties the grid.
void ProgressGridWidget::handleCheckpoint(DeviceProperties::Command command)
{
    if (command != pageCommand)
        return;
    if (cycleTimer->isActive()) {
        cycleTimer->stop();
        resetGrid();
    } else {
        cycleTimer->start(250);
    }
}

// At 0 the result is the first colour and at 1 the second; larger values count as 1. A channel
// going from 100 to 200 is 125 at 0.25, and fractions are cut off.
QColor ProgressGridWidget::interpolateColor(const QColor& from, const QColor& to, double t)
{
    const double f = std::min(t, 1.0);
    return QColor(int(from.red() + f * (to.red() - from.red())), int(from.green() + f * (to.green() - from.green())),
                  int(from.blue() + f * (to.blue() - from.blue())));
}

// One step of the wave. Writing a game sweeps whole columns, 32 steps to a pass; other commands
// move a single cell through the grid in index order, not in the shuffled one. Steps while hidden
// are skipped and the position is kept.
void ProgressGridWidget::cycleGrid()
{
    if (!isVisible())
        return;
    if (current == DeviceProperties::WriteGame) {
        if (cyclePosition >= CellCount)
            cyclePosition = 0;
        const int lit = cyclePosition / rows;
        static constexpr double intensities[] = {1.0, 0.6, 0.3, 0.15, 0.05};
        const QPair<QColor, QColor> empty = cellColors(current, emptyState);
        const QPair<QColor, QColor> complete = cellColors(current, completeState);
        for (int column = 0; column < columns; ++column) {
            // The distance behind the leading column picks the strength. At position 40 the
            // leading column is 5 at full strength, columns 4 to 1 trail at 0.6, 0.3, 0.15 and
            // 0.05, and the others are empty. Only colours change here, not the cells' state
            // property.
            const int d = lit - column;
            const double intensity = d >= 0 && d <= 4 ? intensities[d] : 0.0;
            const QColor background = interpolateColor(empty.first, complete.first, intensity);
            const QColor border = interpolateColor(empty.second, complete.second, intensity);
            for (int row = 0; row < rows; ++row)
                cellList.at(column * rows + row)->animateTo(background, border, 300);
        }
        cyclePosition += rows;
        return;
    }
    if (cyclePosition >= cellList.size())
        cyclePosition = 0;
    // At position 0 the previous cell is the last one, so the cell left lit by the pass before is
    // cleared too.
    AnimatedCell* previous = cellList.at(cyclePosition == 0 ? cellList.size() - 1 : cyclePosition - 1);
    if (stateOf(previous) != emptyState)
        setCellsState({previous}, emptyState, 300);
    AnimatedCell* cell = cellList.at(cyclePosition);
    if (stateOf(cell) != completeState)
        setCellsState({cell}, completeState, 300);
    ++cyclePosition;
}

void ProgressGridWidget::shuffleCellOrder()
{
    QRandomGenerator& generator = shuffleGenerator();
    for (int i = CellCount - 1; i >= 1; --i) {
        // Scales a 32-bit random number to 0 to i without a modulo: for i = 3, the number
        // 0x80000000 gives 4 * 2^31 / 2^32 = 2. The product needs 64 bits, or its upper part would
        // be lost. Drawing i itself leaves the item in place.
        const int j = int((quint64(i) + 1) * generator.generate() >> 32);
        if (i != j)
            cellOrder.swapItemsAt(i, j);
    }
}

void ProgressGridWidget::clearCells()
{
    setCellsState(cellList, emptyState, 300);
}

void ProgressGridWidget::showEvent(QShowEvent* event)
{
    // The cells have to exist before a report or a wave step passes its visibility check and
    // indexes the list.
    buildGrid();
    if (isVisible())
        shuffleCellOrder();
    QWidget::showEvent(event);
}

void ProgressGridWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void ProgressGridWidget::retranslate()
{
    title->setText(tr("Data Grid:"));
}
