// Documents to sign.

import {
  EMPTY,
  encoded,
  file,
  fileRead,
  get,
  type Id,
  json,
  pdfUpload,
  post,
  type ServiceRecord,
  upload,
} from "../declare";
import type { DocumentImport } from "../records/uploads";

export interface DocumentSigning {
  expectedSha256: string;
  baseSeq: number;
  expectedLatestSeq: number;
  placements: unknown[];
}

export const documentOperations = {
  documents: json((filter: { archived: boolean; search?: string }) =>
    get(`/documents?archived=${filter.archived ? 1 : 0}${searchQuery(filter.search)}`),
  ),
  document: json((documentId: Id) => get(`/documents/${documentId}`)),
  importDocument: pdfUpload((pdf: Blob, meta: DocumentImport) =>
    upload("/documents", pdf, {
      "x-document-title": encoded(meta.title),
      ...(meta.clientId ? { "x-client-id": meta.clientId } : {}),
    }),
  ),
  documentFile: fileRead((documentId: Id, versionId: Id) =>
    file(`/documents/${documentId}/versions/${versionId}/file`),
  ),
  signDocument: json((documentId: Id, body: DocumentSigning) => post(`/documents/${documentId}/sign`, body)),
  archiveDocument: json((documentId: Id) => post(`/documents/${documentId}/archive`, EMPTY)),
  documentEmailDraft: json((documentId: Id) => get(`/documents/${documentId}/email-draft`)),
  prepareDocumentEmail: json((documentId: Id, email: ServiceRecord) => post(`/documents/${documentId}/email`, email)),
};

/** `&q=` with the trimmed search text, URL-encoded, only when it is not blank. */
function searchQuery(search: string | undefined): string {
  const text = search?.trim() ?? "";
  return text === "" ? "" : `&q=${encoded(text)}`;
}
