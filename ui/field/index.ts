// The field domain: missions and field reports, planning, customer requests.

import { defineDomain } from "../core/frame/domain";
import { view } from "../core/frame/views";
import { missionWording } from "../rules/trade-packs/mission-wording";
import { missionMessages } from "./missions/mission-messages";
import { planningMessages } from "./planning/planning-messages";

export const field = defineDomain({
  name: "field",
  views: ["terrain", "terrain-mission", "missions", "mission", "mission-form"],
  load: () => import("./field-screens").then((module) => module.screens),
  messages: { contexts: { missions: missionMessages, planning: planningMessages } },
  palette: [
    {
      id: "nouvelle-mission",
      label: ({ tradePack }) => missionWording(tradePack).create,
      open: (frame) => frame.navigate(view("mission-form", { back: "missions" })),
    },
  ],
});
