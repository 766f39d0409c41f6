// Every operation of the application's API client, with its method and
// route. The router knows them all: those that no module serves yet answer
// 404 INTROUVABLE like any unknown path, but the development endpoints can
// already make them fail or hold them.
#pragma once

#include <vector>

namespace ardoxa {

struct PlannedRoute {
  const char* operation;
  const char* method;
  const char* pattern;
};

const std::vector<PlannedRoute>& operation_table();

}  // namespace ardoxa
