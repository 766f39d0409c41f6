// The item a sheet shows: the record it was opened with (or given by the
// frame once a stock entry returned it), replaced by the catalogue's own
// version read when the sheet opens and after background work, so that a
// sheet reached again from the history never shows an older stock.

import { useEffect, useState } from "react";
import { useFrame } from "../../core/frame/frame-context";
import type { CatalogueItem } from "../../rules/records/catalogue-item";

export function useCurrentItem(given: CatalogueItem | undefined): CatalogueItem | undefined {
  const { client, refreshKey } = useFrame();
  const [reread, setReread] = useState<{ readonly from: CatalogueItem; readonly item: CatalogueItem } | null>(null);
  const id = given?.id;
  const archived = given?.archived ?? false;
  // biome-ignore lint/correctness/useExhaustiveDependencies: read again when the refresh counter changes
  useEffect(() => {
    if (id === undefined || given === undefined) return;
    let current = true;
    client.catalog({ archived }).then(
      (items) => {
        const found = items.find((candidate) => candidate.id === id);
        if (current && found) setReread({ from: given, item: found });
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [client, refreshKey, id, archived]);
  // A record given after the reading (the frame's update) is the newer one.
  return reread !== null && reread.from === given ? reread.item : given;
}
