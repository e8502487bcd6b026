#pragma once

#include <QVariant>
#include <QWidget>

#include <initializer_list>
#include <utility>

// Widgets are named by their role in the .ui files (nextButton, raceTree). The control id each
// was defined with lives once, in its dialog's Control enum; the dialog tags its widgets with
// it at construction (the dynamic property "controlId"), so tests and callers still find a
// control by that id.
inline constexpr char kControlIdProperty[] = "controlId";

inline void tagControls(std::initializer_list<std::pair<int, QWidget*>> controls)
{
    for (const auto& [id, widget] : controls)
        widget->setProperty(kControlIdProperty, id);
}

template <typename Widget = QWidget> Widget* findControl(const QWidget& dialog, int id)
{
    for (Widget* child : dialog.findChildren<Widget*>()) {
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    }
    return nullptr;
}
