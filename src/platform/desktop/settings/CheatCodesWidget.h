#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A collapsible panel of cheats: a header with the title and a drop-down button over the list the subclass fills.
// While a game runs, every switched check box asks the screen to send the whole set again.
class CheatCodesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CheatCodesWidget(QWidget* parent = nullptr);

    void setEmulationRunning(bool running) { emulationRunning = running; }
    void setTitle(const QString& text);
    bool isCollapsed() const { return collapsed; }

    virtual QStringList getEnabledCheatCodes() = 0;
    virtual void setupContent() = 0;
    virtual void lockEnabledCheats() = 0;
    virtual void saveCheats() = 0;
    virtual void unlockCheats() = 0;
    virtual void retranslate() = 0;

    static QString expandedIcon();
    static QString collapsedIcon();

signals:
    void onCheatStateChanged();

public slots:
    void toggleDescriptionWidget();
    void checkBoxStateChanged(Qt::CheckState state);

protected:
    void changeEvent(QEvent* event) override;
    void setupAccordion(bool withBetaTag);
    // Qt 6.4's QCheckBox has only stateChanged(int); this passes it on as a check state.
    void connectCheckBox(class QCheckBox* checkBox);

    QHBoxLayout* headerLayout = nullptr;
    QWidget* headerWidget = nullptr;
    QLabel* title = nullptr;
    QPushButton* dropDownButton = nullptr;
    QWidget* titleRowWidget = nullptr;
    QHBoxLayout* titleRowLayout = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* decoration = nullptr;
    QWidget* contentWidget = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    bool collapsed = false;
    bool emulationRunning = false;
};
