/*
 * Looks up a fuse colour by the amperage's text and paints it as a filled circle. SetAmps stores
 * the text and asks for a repaint; the colour is looked up afresh at each painting.
 */
#include "pages/fuses/AmpsSwatch.h"

#include <QPainter>

#include <utility>

std::optional<QColor> AmpsColour(const QString& ampsText)
{
    static const std::pair<const char*, QRgb> table[] = {
        {"0.5", 0x2D3092}, {"1", 0x2B2E34},  {"2", 0xC4C4C6},  {"3", 0xA35DAE},  {"4", 0xFC9BC9},
        {"5", 0xDC924C},   {"7.5", 0xA95842}, {"10", 0xFF2D16}, {"15", 0x009CCE}, {"20", 0xFFEA3D},
        {"25", 0xFFFEFE},  {"30", 0x55B18B}, {"35", 0x008752}, {"40", 0xFFB130}, {"50", 0xFF2D16},
        {"60", 0x009CCE},  {"70", 0xDC924C}, {"80", 0xFFFEFE}, {"100", 0xA35DAE}, {"120", 0xB31663},
    };
    // The text must match exactly: "7.5" is found, "7.50" is not. The entries carry no alpha,
    // which fromRgb ignores, so the colours come out opaque.
    for (const auto& [text, rgb] : table)
        if (ampsText == QLatin1String(text))
            return QColor::fromRgb(rgb);
    return std::nullopt;
}

AmpsSwatch::AmpsSwatch(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void AmpsSwatch::SetAmps(const QString& ampsText)
{
    m_amps = ampsText;
    update();
}

QColor AmpsSwatch::FillColour() const
{
    return AmpsColour(m_amps).value_or(QColor(Qt::black));
}

void AmpsSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(FillColour());
    // The circle takes the shorter side and is centred: 30 by 20 gives a diameter of 20, starting
    // at x = 5.
    const int side = std::min(width(), height());
    p.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}
