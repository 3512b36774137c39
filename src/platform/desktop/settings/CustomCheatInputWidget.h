#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSvgWidget;

// One cheat the player types in: two line edits until confirmed, then the description and a remove button.
class CustomCheatInputWidget : public QWidget
{
    Q_OBJECT

public:
    CustomCheatInputWidget(int id, QWidget* parent = nullptr);

    int getId() const { return id; }
    bool isConfirmed() const { return confirmed; }
    QString getDescription() const { return description; }
    QString getCode() const { return code; }
    QCheckBox* getEnabledCheckBox() const { return enabledCheckBox; }
    bool isCheatEnabled() const;
    void setDescription(const QString& text) { description = text; }
    void setCode(const QString& text) { code = text; }
    void setCheatEnabled(bool enabled);
    // Shows the row as stored: the description and the remove button, no edits.
    void showConfirmedEntry();

signals:
    void onRemoveCheatInput(int id);

public slots:
    void confirmCheatEntry();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int id = 0;
    bool confirmed = false;
    QHBoxLayout* rowLayout = nullptr;
    QPushButton* actionButton = nullptr;
    QSvgWidget* separator = nullptr;
    QLabel* descriptionLabel = nullptr;
    QHBoxLayout* inputLayout = nullptr;
    QWidget* inputContainer = nullptr;
    QLineEdit* descriptionEdit = nullptr;
    QLineEdit* codeEdit = nullptr;
    QCheckBox* enabledCheckBox = nullptr;
    QString placeholderColor;
    QString removeIcon;
    QString confirmIcon;
    QSize separatorSize;
    QSize buttonSize;
    QString description;
    QString code;
};
