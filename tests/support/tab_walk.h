#pragma once

#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <string>

namespace pl::test {

// Runs check on root as shown (state ""), then again with each tab of each tab widget
// inside it that takes part brought to the front in turn (state " (NAME tab N)"); each
// tab widget shows its first tab again afterwards.
void withEveryTabInFront(QWidget& root, const std::function<bool(const QTabWidget&)>& takesPart,
    const std::function<void(const std::string& state)>& check);

} // namespace pl::test
