#pragma once

#include <QMainWindow>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSvgWidget;
class QVBoxLayout;

// The small window in which a service account's user name and password are typed. It checks that both hold text,
// hides itself and hands both to its owner; the password lives only in its field and that one signal.
class IntegrationsLoginWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int Width = 320;
    static constexpr int Height = 395;

    IntegrationsLoginWindow(const QString& svgPath, const QString& signUpUrl, const QString& serviceName,
                            QWidget* parent = nullptr);

    QLineEdit* getUsernameInput() const { return usernameInput; }
    QLineEdit* getPasswordInput() const { return passwordInput; }
    QPushButton* getLoginButton() const { return loginButton; }
    QLabel* getRegisterLabel() const { return registerLabel; }
    QSvgWidget* getSvgWidget() const { return svgWidget; }

signals:
    void onLoginClicked(QString username, QString password);
    void onHide();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void setupConnections();
    void retranslate();
    void submitLogin();
    void openSignUpPage(const QString& link);

    QWidget* central = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QSvgWidget* svgWidget = nullptr;
    QWidget* inputWidget = nullptr;
    QVBoxLayout* inputLayout = nullptr;
    QLineEdit* usernameInput = nullptr;
    QLineEdit* passwordInput = nullptr;
    QPushButton* loginButton = nullptr;
    QLabel* registerLabel = nullptr;
    QString serviceName;
    QString signUpUrl;
};
