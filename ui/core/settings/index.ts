// The settings menu and the accountant export, loaded when first opened.

import { defineDomain } from "../frame/domain";

export const settings = defineDomain({
  name: "settings",
  views: ["reglages", "comptable"],
  load: () => import("./settings-screens").then((module) => module.screens),
});
