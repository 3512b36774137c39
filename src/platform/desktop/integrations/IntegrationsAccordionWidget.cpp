/*
 * Builds a panel with a header and a foldable content area that shows either a login prompt or the
 * signed-in user with the option rows. It starts expanded and logged out. Clicks on the prompt or
 * on logout leave as signals and change nothing here; the panel waits for setLoggedIn, which swaps
 * the prompt for the user block and the rows. Folding hides only the content widget, so the folded
 * state and the login state can change independently of each other.
 */
#include "platform/desktop/integrations/IntegrationsAccordionWidget.h"

#include "platform/desktop/integrations/IntegrationsOptionWidget.h"
#include "platform/desktop/integrations/IntegrationsUserStatus.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/SvgAnimationWidget.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace {

const QString collapsedIconPath = QStringLiteral(":/icons/drop-down-arrow-closed.svg");
const QString expandedIconPath = QStringLiteral(":/icons/drop-down-arrow-open.svg");

} // namespace

// The widgets get their parent here, while the layouts start without an owner and get one from the
// setLayout and addWidget steps of the setup methods.
IntegrationsAccordionWidget::IntegrationsAccordionWidget(const QString& iconPath, const QString& name, QWidget* parent)
    : QWidget(parent), iconPath(iconPath), mainLayout(new QVBoxLayout()), headerWidget(new QWidget(this)),
      headerLayout(new QHBoxLayout()), integrationIcon(new QLabel(headerWidget)),
      titleDescriptionWidget(new QWidget(headerWidget)), titleDescriptionLayout(new QVBoxLayout()),
      title(new QLabel(name, titleDescriptionWidget)), description(new AutoWrappingLabel(titleDescriptionWidget)),
      dropDownButton(new QPushButton(headerWidget)), contentWidget(new QWidget(this)), contentLayout(new QVBoxLayout()),
      decoration(new QWidget(contentWidget)), loginRow(new QWidget(contentWidget)), loginLayout(new QHBoxLayout()),
      loginIcon(new ClickableLabel(loginRow)), loginLabel(new QLabel(loginRow)),
      loadingAnimation(new SvgAnimationWidget(QStringLiteral(":/animations/puff.svg"), loginRow)),
      userStatus(new IntegrationsUserStatus(contentWidget))
{
    setupLayout();
}

void IntegrationsAccordionWidget::setupLayout()
{
    // A QWidget subclass without its own painting shows a style sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setupHeader();
    setupLoginRow();
    setupContent();

    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(headerWidget);
    mainLayout->addWidget(contentWidget);
    setLayout(mainLayout);
    // The height is held to the size hint. Hidden widgets do not count in it, so the panel asks
    // for less height once its content is folded away.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setupConnections();
    retranslate();
}

void IntegrationsAccordionWidget::setupHeader()
{
    uiutil::setObjectAndAccessibleName(this, headerWidget, QStringLiteral("accordionHeaderWidget"));
    uiutil::setObjectAndAccessibleName(this, integrationIcon, QStringLiteral("integrationIcon"));
    uiutil::setObjectAndAccessibleName(this, titleDescriptionWidget, QStringLiteral("titleDescriptionWidget"));
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, dropDownButton, QStringLiteral("dropDownButton"));

    integrationIcon->setPixmap(QIcon(iconPath).pixmap(49, 29));
    integrationIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    titleDescriptionLayout->setContentsMargins(0, 0, 0, 0);
    titleDescriptionLayout->setSpacing(0);
    titleDescriptionLayout->setAlignment(Qt::AlignVCenter);
    titleDescriptionLayout->addWidget(title);
    titleDescriptionLayout->addWidget(description);
    titleDescriptionWidget->setLayout(titleDescriptionLayout);

    dropDownButton->setFlat(true);
    dropDownButton->setIconSize(QSize(7, 7));
    dropDownButton->setCursor(Qt::PointingHandCursor);
    // collapsed is still false here, so the button starts with the open arrow, in step with the
    // visible content.
    updateDropDownIcon();

    headerLayout->addWidget(integrationIcon);
    // The stretch of 1 gives spare width to the texts and keeps the button at the far edge.
    headerLayout->addWidget(titleDescriptionWidget, 1);
    headerLayout->addWidget(dropDownButton);
    headerWidget->setLayout(headerLayout);
}

void IntegrationsAccordionWidget::setupLoginRow()
{
    uiutil::setObjectAndAccessibleName(this, loginRow, QStringLiteral("loginDescriptionWidget"));
    uiutil::setObjectAndAccessibleName(this, loginIcon, QStringLiteral("loginIcon"));
    uiutil::setObjectAndAccessibleName(this, loginLabel, QStringLiteral("loginLabel"));
    uiutil::setObjectAndAccessibleName(this, loadingAnimation, QStringLiteral("loadingAnimation"));

    loginIcon->setPixmap(QIcon(QStringLiteral(":/icons/log-in.svg")).pixmap(12, 12));
    loginIcon->setCursor(Qt::PointingHandCursor);
    // As rich text, the label turns the anchor from retranslate into a link. It is not told to
    // open links itself, so a click arrives as linkActivated.
    loginLabel->setTextFormat(Qt::RichText);
    loadingAnimation->setFixedSize(16, 16);
    loadingAnimation->setCursor(Qt::ArrowCursor);
    loadingAnimation->hide();
    for (QWidget* widget : std::initializer_list<QWidget*>{loginIcon, loginLabel, loadingAnimation})
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    loginLayout->setContentsMargins(0, 10, 0, 10);
    loginLayout->setSpacing(5);
    loginLayout->setAlignment(Qt::AlignCenter);
    loginLayout->addWidget(loginIcon);
    loginLayout->addWidget(loginLabel);
    loginLayout->addWidget(loadingAnimation);
    loginRow->setLayout(loginLayout);
}

void IntegrationsAccordionWidget::setupContent()
{
    uiutil::setObjectAndAccessibleName(this, contentWidget, QStringLiteral("accordionContentWidget"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("accordionDecoration"));
    uiutil::setObjectAndAccessibleName(this, userStatus, QStringLiteral("userStatus"));
    // Matches loggedIn, which starts as false: the prompt shows and the user block waits.
    userStatus->hide();

    contentLayout->setContentsMargins(10, 0, 10, 10);
    contentLayout->setSpacing(10);
    // setLoggedIn relies on this order: decoration is at index 0, loginRow at 1 and userStatus at
    // 2, with the option rows appended behind them.
    contentLayout->addWidget(decoration);
    contentLayout->addWidget(loginRow);
    contentLayout->addWidget(userStatus);
    contentWidget->setLayout(contentLayout);
}

void IntegrationsAccordionWidget::setupConnections()
{
    connect(dropDownButton, &QPushButton::clicked, this, &IntegrationsAccordionWidget::toggleAccordion);
    // The link and the icon both raise the same signal; the link's target is dropped on the way.
    connect(loginLabel, &QLabel::linkActivated, this, &IntegrationsAccordionWidget::onLoginClicked);
    connect(loginIcon, &ClickableLabel::onClicked, this, &IntegrationsAccordionWidget::onLoginClicked);
    connect(userStatus, &IntegrationsUserStatus::onLogoutClicked, this, &IntegrationsAccordionWidget::onLogoutClicked);
}

// Children keep their own shown or hidden state while contentWidget is hidden, so a login that
// completes in a folded panel shows correctly once it is opened.
void IntegrationsAccordionWidget::toggleAccordion()
{
    collapsed = !collapsed;
    updateDropDownIcon();
    contentWidget->setVisible(!collapsed);
}

// The arrow stands for the present state, not for what a click would bring, so it has to be called
// after collapsed changes.
void IntegrationsAccordionWidget::updateDropDownIcon()
{
    dropDownButton->setIcon(QIcon(collapsed ? collapsedIconPath : expandedIconPath));
}

void IntegrationsAccordionWidget::setDescription(const QString& text)
{
    description->setText(text);
}

// Can be repeated with the same value: the row is removed before it is inserted, so it stands in
// the layout at most once. It also brings back an icon and label that hideLoginPrompt had hidden,
// but leaves the loading animation as it is.
void IntegrationsAccordionWidget::setLoggedIn(bool isLoggedIn)
{
    loggedIn = isLoggedIn;
    retranslate();
    // The row is taken out rather than only hidden, so that it never takes layout spacing while a user shows.
    contentLayout->removeWidget(loginRow);
    // Index 1 is the place right after decoration, before userStatus. While logged in the row
    // keeps contentWidget as its parent and is merely absent from the layout.
    if (!loggedIn)
        contentLayout->insertWidget(1, loginRow);
    loginRow->setVisible(!loggedIn);
    loginIcon->setVisible(!loggedIn);
    loginLabel->setVisible(!loggedIn);
    userStatus->setVisible(loggedIn);
    for (IntegrationsOptionWidget* option : qAsConst(optionWidgets))
        option->setVisible(loggedIn);
}

// Only fills the user block; loggedIn stays as it is, and setLoggedIn(true) is what brings the
// block into view.
void IntegrationsAccordionWidget::setUserInfo(const QByteArray& iconData, const QString& displayName,
                                              const QString& text)
{
    userStatus->setUserInfo(iconData, displayName, text);
}

void IntegrationsAccordionWidget::setUserDescription(const QString& text)
{
    userStatus->setDescription(text);
}

// Hides the two parts that can raise onLoginClicked but not the row around them, because the
// loading animation sits in that same row. setLoggedIn(false) undoes this.
void IntegrationsAccordionWidget::hideLoginPrompt()
{
    loginIcon->hide();
    loginLabel->hide();
}

// Visible only while loginRow is, that is, logged out and unfolded. Logging in hides the row
// without resetting the animation, so without hideLoadingAnimation it would be seen again after a
// logout.
void IntegrationsAccordionWidget::showLoadingAnimation()
{
    loadingAnimation->show();
}

void IntegrationsAccordionWidget::hideLoadingAnimation()
{
    loadingAnimation->hide();
}

// Adds rows below those already there: two calls with three options each leave six rows.
void IntegrationsAccordionWidget::setOptions(const QList<IntegrationOption>& options)
{
    for (const IntegrationOption& option : options) {
        auto* row = new IntegrationsOptionWidget(option.values, option.key, option.defaultValue, contentWidget);
        optionWidgets.append(row);
        contentLayout->addWidget(row);
        // Rows made before the login stay hidden until setLoggedIn(true) goes through
        // optionWidgets.
        row->setVisible(loggedIn);
    }
}

void IntegrationsAccordionWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Covers just the login text, the one translated here; the other texts come from outside through
// the constructor and the setters.
void IntegrationsAccordionWidget::retranslate()
{
    // The name is escaped because this label is rich text: "A&B" goes in as "A&amp;B" and is shown
    // as "A&B".
    loginLabel->setText(tr("<a href='login' style='color: white;'>Log in</a> with your %1 account.")
                            .arg(title->text().toHtmlEscaped()));
}
