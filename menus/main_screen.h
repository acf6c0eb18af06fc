#pragma once

#include <string_view>

#include "app/screen.h"

// Stands in for the main menu until it is built, so that the splash screen has somewhere to go.
class MainScreen : public Screen<MainScreen> {
  private:
    std::string_view analyticsName() const override { return "MainScreen"; }
    bool buildLayout() override { return true; }
};
