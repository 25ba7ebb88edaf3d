#pragma once

// A page's help tags (tooltips) written as one table: each control with the
// words it shows while the help-tag preference is on.

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;

namespace HelpTags {

struct Tag {
    Tag(QWidget* control, QString text) : controls{control}, text(std::move(text)) {}
    Tag(QList<QWidget*> controls, QString text) : controls(std::move(controls)), text(std::move(text)) {}

    QList<QWidget*> controls;   // the controls that show these words
    QString text;
};

// With `on` every control of the table shows `lead` and its text; with it
// off every one shows none.
void Apply(std::initializer_list<Tag> tags, bool on, const QString& lead = QString());

} // namespace HelpTags
