/*
 * Declares a foldable panel whose owner drives it through setters and hears of clicks through
 * signals. The login state moves only by setLoggedIn, the folded state only by toggleAccordion,
 * and neither touches the other. The getters hand out the inner widgets, which stay owned by the
 * panel.
 */
#pragma once

#include "platform/desktop/integrations/IntegrationOption.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

class AutoWrappingLabel;
class ClickableLabel;
class IntegrationsOptionWidget;
class IntegrationsUserStatus;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSvgWidget;
class QVBoxLayout;

// One collapsible panel of the integrations screen. It knows nothing of its service: the screen sets its texts,
// its login state and the user, and listens to its two signals.
class IntegrationsAccordionWidget : public QWidget
{
    Q_OBJECT

public:
    IntegrationsAccordionWidget(const QString& iconPath, const QString& name, QWidget* parent = nullptr);

    void setDescription(const QString& description);
    void setLoggedIn(bool loggedIn);
    void setUserInfo(const QByteArray& iconData, const QString& displayName, const QString& description);
    void setUserDescription(const QString& description);
    void hideLoginPrompt();
    void showLoadingAnimation();
    void hideLoadingAnimation();
    void setOptions(const QList<IntegrationOption>& options);
    // The rows belong to contentWidget and end with it; callers must not delete them, as the list
    // keeps plain pointers.
    const QList<IntegrationsOptionWidget*>& getOptionWidgets() const { return optionWidgets; }

    bool isCollapsed() const { return collapsed; }
    bool isLoggedIn() const { return loggedIn; }
    QLabel* getTitleLabel() const { return title; }
    AutoWrappingLabel* getDescriptionLabel() const { return description; }
    QPushButton* getDropDownButton() const { return dropDownButton; }
    QWidget* getContentWidget() const { return contentWidget; }
    QVBoxLayout* getContentLayout() const { return contentLayout; }
    QWidget* getDecoration() const { return decoration; }
    QWidget* getLoginRow() const { return loginRow; }
    ClickableLabel* getLoginIcon() const { return loginIcon; }
    QLabel* getLoginLabel() const { return loginLabel; }
    QSvgWidget* getLoadingAnimation() const { return loadingAnimation; }
    IntegrationsUserStatus* getUserStatus() const { return userStatus; }

signals:
    // Raised by the login link or its icon. isLoggedIn() stays false until the receiver calls
    // setLoggedIn(true).
    void onLoginClicked();
    // Passed on from userStatus; the user stays in view until setLoggedIn(false).
    void onLogoutClicked();

public slots:
    void toggleAccordion();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupLayout();
    void setupHeader();
    void setupLoginRow();
    void setupContent();
    void setupConnections();
    void updateDropDownIcon();
    void retranslate();

    QString iconPath;
    // Members are initialised in this order, whatever the constructor's list says, so a parent
    // must be declared before its children: loginRow before loginIcon, contentWidget before
    // userStatus.
    QVBoxLayout* mainLayout = nullptr;
    QWidget* headerWidget = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QLabel* integrationIcon = nullptr;
    QWidget* titleDescriptionWidget = nullptr;
    QVBoxLayout* titleDescriptionLayout = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QPushButton* dropDownButton = nullptr;
    QWidget* contentWidget = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* decoration = nullptr;
    QWidget* loginRow = nullptr;
    QHBoxLayout* loginLayout = nullptr;
    ClickableLabel* loginIcon = nullptr;
    QLabel* loginLabel = nullptr;
    QSvgWidget* loadingAnimation = nullptr;
    IntegrationsUserStatus* userStatus = nullptr;
    // Kept so that setLoggedIn can show or hide all rows together.
    QList<IntegrationsOptionWidget*> optionWidgets;
    // False fits a content widget that is never hidden during construction.
    bool collapsed = false;
    bool loggedIn = false;
};
