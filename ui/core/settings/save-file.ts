// Saves bytes read from the service as a file on the device.

/** The temporary link to the file is released this long after the download starts. */
export const RELEASE_LINK_MS = 10_000;

export function saveFile(file: Blob, name: string, doc: Document = document): void {
  const url = URL.createObjectURL(file);
  const link = doc.createElement("a");
  link.href = url;
  link.download = name;
  link.rel = "noopener";
  doc.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), RELEASE_LINK_MS);
}
