// Administrative folders and their piece lists.

import {
  EMPTY,
  file,
  fileRead,
  get,
  given,
  type Id,
  json,
  optionalQuery,
  post,
  put,
  type ServiceRecord,
} from "../declare";

export interface FolderFilter {
  archived: boolean;
  clientId?: Id | null;
  missionId?: Id | null;
}

export interface FolderOpening {
  clientId: Id;
  listIds: Id[];
  title?: string | null;
  missionId?: Id | null;
}

export interface PieceDecision {
  decision: string;
  /** The highest file `seq` seen; sent only when above 0 (a piece with files). */
  seenSeq?: number | null;
  [member: string]: unknown;
}

export const folderOperations = {
  pieceLists: json(() => get("/piece-lists")),
  createPieceList: json((pieceList: ServiceRecord) => post("/piece-lists", pieceList)),
  updatePieceList: json((listId: Id, pieceList: ServiceRecord) => put(`/piece-lists/${listId}`, pieceList)),
  archivePieceList: json((listId: Id) => post(`/piece-lists/${listId}/archive`, EMPTY)),
  folders: json((filter: FolderFilter) =>
    get(
      `/folders?archived=${filter.archived ? 1 : 0}` +
        optionalQuery("&", "clientId", filter.clientId) +
        optionalQuery("&", "missionId", filter.missionId),
    ),
  ),
  folder: json((folderId: Id) => get(`/folders/${folderId}`)),
  openFolder: json((body: FolderOpening) =>
    post("/folders", {
      clientId: body.clientId,
      listIds: body.listIds,
      ...given({ title: body.title, missionId: body.missionId }),
    }),
  ),
  addFolderPiece: json((folderId: Id, piece: ServiceRecord) => post(`/folders/${folderId}/pieces`, piece)),
  removeFolderPiece: json((folderId: Id, pieceId: Id) => post(`/folders/${folderId}/pieces/${pieceId}/remove`, EMPTY)),
  decidePiece: json((folderId: Id, pieceId: Id, body: PieceDecision) =>
    post(`/folders/${folderId}/pieces/${pieceId}/decision`, given({ ...body, seenSeq: seenSeqOf(body.seenSeq) })),
  ),
  folderFile: fileRead((folderId: Id, fileId: Id) => file(`/folders/${folderId}/files/${fileId}`)),
  folderZip: fileRead((folderId: Id) => file(`/folders/${folderId}/zip`)),
  signFolderFile: json((folderId: Id, fileId: Id) => post(`/folders/${folderId}/files/${fileId}/sign`, EMPTY)),
  recheckFolderFile: json((folderId: Id, fileId: Id) => post(`/folders/${folderId}/files/${fileId}/recheck`, EMPTY)),
  eraseFolderFile: json((folderId: Id, fileId: Id) => post(`/folders/${folderId}/files/${fileId}/erase`, EMPTY)),
  archiveFolder: json((folderId: Id) => post(`/folders/${folderId}/archive`, EMPTY)),
  folderLink: json((folderId: Id) => get(`/folders/${folderId}/link`)),
  newFolderLink: json((folderId: Id) => post(`/folders/${folderId}/link`, EMPTY)),
  revokeFolderLink: json((folderId: Id) => post(`/folders/${folderId}/link/revoke`, EMPTY)),
  depotEmailDraft: json((folderId: Id) => get(`/folders/${folderId}/email-draft`)),
  prepareDepotEmail: json((folderId: Id, email: ServiceRecord) => post(`/folders/${folderId}/email`, email)),
};

/** The seen file sequence, only when one is known: file sequences start at 1. */
function seenSeqOf(seenSeq: number | null | undefined): number | null {
  return typeof seenSeq === "number" && seenSeq > 0 ? seenSeq : null;
}
