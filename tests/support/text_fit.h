#pragma once

#include <string>

class QComboBox;
class QWidget;

namespace pl::test {

// Fails the test for every text root shows now that is wider than the room it is
// given: labels (each word of a wrapping one), line edits (less the buttons inside),
// combo boxes, read-only text boxes and every cell and heading of the tables, by the
// font's metrics against the widget's or cell's content rectangle. Nothing passes for
// being shortened with "…". where starts each failure, which names the widget and the
// text.
void ExpectNothingCut(const std::string& where, QWidget& root);

// ExpectNothingCut on root with each tab of each shown tab widget inside it in front in
// turn.
void ExpectNothingCutOnEveryTab(const std::string& where, QWidget& root);

// The combo box's shown text against its field.
void ExpectComboWhole(const std::string& where, const QComboBox& combo);

} // namespace pl::test
