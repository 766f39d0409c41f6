/*
 * Declares no migrations because the export keeps no tables of its own.
 */
#include "domains/export/export_module.h"

#include "domains/export/export_routes.h"

namespace ardoxa {

DomainModule export_module() { return {.name = "export", .migrations = {}, .add_routes = add_export_routes}; }

}  // namespace ardoxa
