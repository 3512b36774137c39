#pragma once

#include <QPushButton>

// A text button that may be narrower than its text: it asks for the width of its whole text, yields down to an
// ellipsis, and shows its text cut to the width it gets, between whole characters, with "…" at the end. The text is
// shown as written: an "&" is a character, not a shortcut marker. Set the text through the constructor: text() is what
// the button draws (each "&" doubled), fullText() the whole.
class ElidingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ElidingButton(const QString& text, QWidget* parent = nullptr);

    QString fullText() const { return m_fullText; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize sizeFor(const QString& text) const;
    void elide();

    QString m_fullText;
};
