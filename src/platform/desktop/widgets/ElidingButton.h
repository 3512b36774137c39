#pragma once

#include <QPushButton>

// A text button that may be narrower than its text: it asks for the width of its whole text, yields down to an
// ellipsis, and shows its text cut to the width it gets, between whole characters, with "…" at the end. The text is
// shown as written: an "&" is a character, not a shortcut marker. text() and setText() are the whole text, which is
// also the accessible name and, while the text shows cut, the tooltip; shownText() is what shows.
class ElidingButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ElidingButton(const QString& text, QWidget* parent = nullptr);

    // They hide QAbstractButton's, whose text is what the button draws.
    QString text() const { return m_fullText; }
    void setText(const QString& text);
    QString shownText() const { return m_shownText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize sizeFor(const QString& text) const;
    void elide();

    QString m_fullText;
    QString m_shownText;
};
