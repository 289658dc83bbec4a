// An exception that leaves a handler or a sequence ends only that handler or sequence, and is reported here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace biluo {

// One line on the standard error stream.
void Log(std::string_view line);

// Logs the error, or hands it to the listener when there is one. Tests listen, and fail.
void ReportError(const std::string& error);
using ErrorListener = std::function<void(const std::string&)>;
// Returns the listener that this one replaces.
ErrorListener SetErrorListener(ErrorListener listener);

// Runs the action and reports what it throws as having happened in `where`.
void RunGuarded(std::string_view where, const std::function<void()>& action);

}  // namespace biluo
