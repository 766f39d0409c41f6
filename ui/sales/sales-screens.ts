// The screens of the sales domain.

import type { Screens } from "../core/frame/screen-props";
import { CatalogueListView } from "./catalogue/CatalogueListView";
import { HistoryView } from "./catalogue/HistoryView";
import { ItemSheetView } from "./catalogue/ItemSheetView";
import { StockEntryView } from "./catalogue/StockEntryView";
import { TakeOverView } from "./catalogue/TakeOverView";

export const screens: Screens = {
  catalogue: CatalogueListView,
  fiche: ItemSheetView,
  saisie: StockEntryView,
  historique: HistoryView,
  reprendre: TakeOverView,
};
