#pragma once

#include "platform/desktop/settings/CheatCodesWidget.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QSvgWidget;

// The game's predefined cheats from the game database, with a search over their descriptions. Nothing of it is
// stored: a new screen starts with none checked.
class DatabaseCheatCodesWidget : public CheatCodesWidget
{
    Q_OBJECT

public:
    DatabaseCheatCodesWidget(const QMap<QString, QString>& cheats, const QString& gameName, QWidget* parent = nullptr);

    QStringList getEnabledCheatCodes() override;
    void setupContent() override;
    void lockEnabledCheats() override;
    void saveCheats() override;
    void unlockCheats() override;
    void retranslate() override;

public slots:
    void filterCheats(QString text);

private:
    void setupSearch();
    QWidget* createCheatRow(const QString& description, const QString& code);
    static class QCheckBox* rowCheckBox(QWidget* row);

    QMap<QString, QString> cheats;
    QList<QWidget*> rows;
    QString gameName;
    QLineEdit* searchEdit = nullptr;
    QWidget* searchWidget = nullptr;
    QHBoxLayout* searchLayout = nullptr;
    QSvgWidget* searchIcon = nullptr;
    QSvgWidget* searchSeparator = nullptr;
    QString placeholderColor;
    QSize separatorSize;
    QSize searchIconSize;
};
