// Application identity and the settings of its one window, fixed at build time.
#pragma once

#include <string_view>

namespace ardoxa {

#ifndef ARDOXA_VERSION
#error "ARDOXA_VERSION must be defined by the build"
#endif

struct AppIdentity {
  std::string_view product_name;
  std::string_view version;
  std::string_view package_name;
  std::string_view application_id;
};

inline constexpr AppIdentity kIdentity{
    .product_name = "Ardoxa",
    .version = ARDOXA_VERSION,
    .package_name = "ardoxa-desktop",
    .application_id = "fr.ardoxa.Desktop",
};

struct WindowSettings {
  std::string_view label;
  std::string_view title;
  std::string_view page;  // asset key of the content
  int width;              // initial inner size, logical pixels
  int height;
  int min_width;
  int min_height;
  bool resizable;
  bool decorated;
  bool fullscreen;
  bool maximized;
};

inline constexpr WindowSettings kMainWindow{
    .label = "main",
    .title = "Ardoxa",
    .page = "index.html",
    .width = 1280,
    .height = 800,
    .min_width = 1024,
    .min_height = 700,
    .resizable = true,
    .decorated = true,
    .fullscreen = false,
    .maximized = false,
};

}  // namespace ardoxa
