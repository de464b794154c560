#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

class QStyleOptionFrame;

namespace quarven {

// A read-only field that shows text the builder changes through a dialog (a flag list, an exit's
// destination). It looks like a one-line text box with its full frame and always keeps one line:
// a text too long for it is cut with "..." and shown whole in its tool tip, so neither the field
// nor the controls below it move when another record loads.
class FieldLabel : public QLabel {
    Q_OBJECT
public:
    explicit FieldLabel(QWidget* parent = nullptr);

    // The text as the field draws it: the whole text, or its start and "..." when it does not fit.
    QString shownText() const;
    bool isElided() const;
    // What the tool tip shows: the whole text when it is cut, else the tool tip set.
    QString toolTipText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionFrame frameOption() const;
    QRect textRect() const;
    QSize sizeFor(int characters) const;
};

} // namespace quarven
