#pragma once

// One of the Weight page's calculator panels (the motorhome, towed car,
// combination, truck, trailer, hitch and rating panels, the definitions and
// the colour key), built from a table of its fields and captions. Each
// control keeps its name, so the page reaches a field as `Field("tfMHA")`;
// each field's fill tells its role: typed weight, rating, computed figure or
// over/under figure.

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;

// What a field holds, and with it its fill colour.
enum class FieldRole { Weight, Rating, Computed, OverUnder, Plain };

QColor RoleColour(FieldRole role);

// The white rectangle with a black edge that a panel's controls lie on.
class QFrame;
QFrame* MakeWhiteFrame(QWidget* parent, const QRect& frame, const QString& name = QStringLiteral("Rectangle1"));

// One control of a panel, in the order the panel creates it (which is also
// the keyboard order).
struct PanelItem {
    enum class Kind { Field, Label, Frame, Notes };
    Kind kind = Kind::Field;
    QString name;          // the control's name (a label set's name for its members)
    int index = -1;        // a label set member's index
    QString text;          // a caption, or the accessible name of a field
    QRect frame;
    FieldRole role = FieldRole::Plain;
    bool readOnly = false;
    bool disabled = false;
    bool bold = false;
    int pixelSize = 0;     // 0: the panel's size for the kind; below 0: the platform's
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

struct PanelSpec {
    QString className;
    QSize size;
    std::vector<PanelItem> items;
};

class WeightPanel : public QWidget {
    Q_OBJECT
public:
    WeightPanel(const PanelSpec& spec, const QString& instanceName, QWidget* parent = nullptr);

    const QString& ClassName() const { return m_className; }
    // A field by its control name; nullptr when the panel has none.
    QLineEdit* Field(const QString& name) const { return m_fields.value(name); }
    // A caption by its name (and a label set member's index).
    QLabel* Label(const QString& name, int index = -1) const;
    // The fields in creation order.
    const std::vector<QLineEdit*>& Fields() const { return m_order; }

    // Sets the text colour of an over/under field.
    static void SetTextColour(QLineEdit* field, const QColor& colour);
    // Sets a field's text only when it differs, as a field raises its change
    // only for a real change.
    static void Put(QLineEdit* field, const QString& text);

private:
    QString m_className;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, QLabel*> m_labels;
    std::vector<QLineEdit*> m_order;
};

// The tables of the panels.
namespace WeightPanels {
const PanelSpec& ccMH();
const PanelSpec& ccTowVeh();
const PanelSpec& ccGCWR();
const PanelSpec& ccDefi();
const PanelSpec& ccTrk();
const PanelSpec& ccTT();
const PanelSpec& ccTTInfo();
const PanelSpec& ccTTWT();
const PanelSpec& ccInst();
} // namespace WeightPanels
