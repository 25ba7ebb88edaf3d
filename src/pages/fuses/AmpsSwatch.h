#pragma once

// The coloured dot beside an amperage choice: the colour fuses of that
// amperage carry, so the right spare is found at a glance.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// The colour of the amperage text ("7.5", "10"); nothing for one the table
// has no colour for ("90").
std::optional<QColor> AmpsColour(const QString& ampsText);

class AmpsSwatch : public QWidget {
public:
    explicit AmpsSwatch(QWidget* parent = nullptr);

    // The amperage whose colour is drawn; repaints.
    void SetAmps(const QString& ampsText);
    const QString& Amps() const { return m_amps; }
    // What the dot is filled with: the table's colour, or the pen's first
    // colour (black) for an amperage without one. Light and dark alike.
    QColor FillColour() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_amps;
};
