// Saves bytes read from the service as a file on the device: a temporary
// object address of the given type, a temporary link whose download name is
// the file name, clicked then removed. The address is released a while
// later, once the download has surely taken the bytes. Views offer saving
// only when the frame's `canDownload` is true.

/** How long the object address stays valid after the download starts. */
export const RELEASE_AFTER_MS = 10_000;
/** The same for the ledger and analytics exports. */
export const EXPORT_RELEASE_AFTER_MS = 1_000;

export interface SaveOptions {
  /** Defaults to RELEASE_AFTER_MS. */
  readonly releaseAfterMs?: number;
  readonly document?: Document;
}

export function saveFile(bytes: BlobPart, mime: string, name: string, options: SaveOptions = {}): void {
  const doc = options.document ?? document;
  const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
  const link = doc.createElement("a");
  link.href = url;
  link.download = name;
  link.rel = "noopener";
  doc.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), options.releaseAfterMs ?? RELEASE_AFTER_MS);
}
