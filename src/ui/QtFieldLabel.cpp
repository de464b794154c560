/*
 * Draws a QLabel as a read-only line edit. frameOption describes the frame to the style, textRect
 * takes the style's line-edit contents area inside the margins, and shownText elides the text into
 * that width; painting, size hints and tool tips all reuse these.
 */
#include "ui/QtFieldLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace quarven {

namespace {

// The room a text box leaves between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

} // namespace

FieldLabel::FieldLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFrameStyle(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QStyleOptionFrame FieldLabel::frameOption() const {
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    // The sunken and read-only state, with the default frame width, make the style draw the panel
    // of a read-only text box.
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

QRect FieldLabel::textRect() const {
    const QStyleOptionFrame option = frameOption();
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

QString FieldLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
}

bool FieldLabel::isElided() const {
    return shownText() != text();
}

QString FieldLabel::toolTipText() const {
    return isElided() ? text() : toolTip();
}

QSize FieldLabel::sizeFor(int characters) const {
    const QFontMetrics metrics = fontMetrics();
    // The width is the advance of "x" per character plus the margins; sizeFromContents then adds
    // what the style's line-edit frame needs.
    const QSize contents(metrics.horizontalAdvance(QLatin1Char('x')) * characters + 2 * kHorizontalMargin,
                         metrics.height() + 2 * kVerticalMargin);
    const QStyleOptionFrame option = frameOption();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

QSize FieldLabel::sizeHint() const {
    return sizeFor(17);
}

QSize FieldLabel::minimumSizeHint() const {
    return sizeFor(4);
}

bool FieldLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString tip = toolTipText();
        // With no tip to show, any visible tip is hidden. Returning true in both cases keeps
        // QLabel from showing its own tool tip.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        }
        return true;
    }
    return QLabel::event(event);
}

// QLabel's own painting is not called; only the panel and the elided text are drawn, in the
// disabled text colour when the field is disabled.
void FieldLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame option = frameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace quarven
