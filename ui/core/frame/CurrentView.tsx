// Renders the current view record: its screen from the table, or its placeholder page.

import type { ComponentType } from "react";
import { PlaceholderView } from "./PlaceholderView";
import type { ScreenProps } from "./screen-props";
import { SCREENS } from "./screens";
import type { ViewName, ViewRecord } from "./views";

export function CurrentView({ record }: { readonly record: ViewRecord }) {
  const Screen = SCREENS[record.name] as ComponentType<ScreenProps<ViewName>> | undefined;
  if (!Screen) return <PlaceholderView record={record} />;
  return <Screen params={record.params as never} />;
}
