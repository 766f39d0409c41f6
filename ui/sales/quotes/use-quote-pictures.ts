// The signature and stamp pictures of the preview, through temporary object
// addresses released when the view closes. A picture is fetched only when
// its blocker is absent; a failed or absent picture counts as none.

import { useEffect, useState } from "react";
import type { ApiClient } from "../../core/api";

export interface QuotePictures {
  readonly signature: string | null;
  readonly stamp: string | null;
}

export function useQuotePictures(
  client: ApiClient,
  wanted: { readonly signature: boolean; readonly stamp: boolean } | null,
): QuotePictures {
  const [pictures, setPictures] = useState<QuotePictures>({ signature: null, stamp: null });
  const signature = wanted?.signature ?? false;
  const stamp = wanted?.stamp ?? false;
  useEffect(() => {
    let shown = true;
    const addresses: string[] = [];
    const fetchOne = async (read: () => Promise<Blob | null>): Promise<string | null> => {
      try {
        const blob = await read();
        if (!blob || !shown) return null;
        const address = URL.createObjectURL(blob);
        addresses.push(address);
        return address;
      } catch {
        return null;
      }
    };
    void Promise.all([
      signature ? fetchOne(() => client.signatureBlob()) : null,
      stamp ? fetchOne(() => client.stampBlob()) : null,
    ]).then(([signatureAddress, stampAddress]) => {
      if (shown) setPictures({ signature: signatureAddress, stamp: stampAddress });
    });
    return () => {
      shown = false;
      for (const address of addresses) URL.revokeObjectURL(address);
    };
  }, [client, signature, stamp]);
  return pictures;
}
