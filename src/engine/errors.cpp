/*
 * Carries errors to one place: RunGuarded turns a thrown std::exception into text for ReportError,
 * which prefers the listener to Log.
 */
#include "engine/errors.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/strings.h"

namespace biluo {
namespace {

ErrorListener errorListener;

}  // namespace

void Log(std::string_view line) { std::fputs(Cat("biluo: ", line, "\n").c_str(), stderr); }

void ReportError(const std::string& error) { errorListener ? errorListener(error) : Log(error); }

ErrorListener SetErrorListener(ErrorListener listener) { return std::exchange(errorListener, std::move(listener)); }

// Exceptions not derived from std::exception pass through to the caller.
void RunGuarded(std::string_view where, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportError(Cat("error in ", where, ": ", error.what()));
  }
}

}  // namespace biluo
