// What a screen component of the view table receives.

import type { ComponentType } from "react";
import type { ViewName, ViewParams } from "./views";

export interface ScreenProps<K extends ViewName> {
  readonly params: ViewParams[K];
}

export type Screen<K extends ViewName> = ComponentType<ScreenProps<K>>;

export type Screens = { readonly [K in ViewName]?: Screen<K> };
