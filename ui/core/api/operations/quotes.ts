// Quotes: settings, drafts, signing, sending, dictation.

import {
  dictation,
  dictationUpload,
  EMPTY,
  encoded,
  file,
  fileRead,
  get,
  given,
  type Id,
  json,
  post,
  put,
  SECOND,
  type ServiceRecord,
} from "../declare";
import type {
  AcceptResult,
  PreparedEmail,
  QuoteDraftToSync,
  QuoteEmailDraft,
  QuoteEmailRequest,
  ShownVersion,
  SyncedQuote,
} from "../records/quotes";
import type { DictationRecording } from "../records/uploads";

export const quoteOperations = {
  quoteSettings: json(() => get("/quote-settings")),
  saveQuoteSettings: json((settings: ServiceRecord) => put<void>("/quote-settings", settings)),
  quotes: json(() => get<ServiceRecord[]>("/quotes", { member: "quotes" })),
  quote: json((quoteId: Id) => get(`/quotes/${quoteId}`)),
  syncQuote: json((draft: QuoteDraftToSync, editedAt: string, signal?: AbortSignal) =>
    draft.quoteId === null
      ? post<SyncedQuote>(
          "/quotes",
          { ...draft.input, localDraftId: draft.localDraftId, editedAt, baseEditedAt: draft.baseEditedAt },
          { limitMs: 30 * SECOND, signal },
        )
      : put<SyncedQuote>(
          `/quotes/${draft.quoteId}`,
          { ...draft.input, editedAt, baseEditedAt: draft.baseEditedAt },
          { limitMs: 30 * SECOND, signal },
        ),
  ),
  discardQuote: json((quoteId: Id) => post<void>(`/quotes/${quoteId}/discard`, EMPTY)),
  signAndStamp: json((quoteId: Id, shown: ShownVersion) => post(`/quotes/${quoteId}/sign`, shown)),
  acceptQuote: json((quoteId: Id) => post<AcceptResult>(`/quotes/${quoteId}/accept`, EMPTY)),
  refuseQuote: json((quoteId: Id) => post(`/quotes/${quoteId}/refuse`, EMPTY)),
  cancelQuote: json((quoteId: Id) => post(`/quotes/${quoteId}/cancel`, EMPTY)),
  correctQuote: json((quoteId: Id) => post(`/quotes/${quoteId}/correct`, EMPTY)),
  quotePdf: fileRead((quoteId: Id) => file(`/quotes/${quoteId}/pdf`)),
  quoteEmailDraft: json((quoteId: Id) => get<QuoteEmailDraft>(`/quotes/${quoteId}/email-draft`)),
  prepareQuoteEmail: json((quoteId: Id, email: QuoteEmailRequest) =>
    post<PreparedEmail>(`/quotes/${quoteId}/email`, email),
  ),
  missionDraft: json((quoteId: Id) => get(`/quotes/${quoteId}/mission-draft`)),
  dictateText: json((body: { text: string; suggestionId?: string | null }) =>
    post("/quotes/dictation", { text: body.text, ...given({ suggestionId: body.suggestionId || null }) }),
  ),
  dictateAudio: dictationUpload((recording: DictationRecording, suggestionId?: string | null) =>
    dictation(
      `/quotes/dictation/audio${suggestionId ? `?suggestionId=${encoded(suggestionId)}` : ""}`,
      recording.audio,
      recording.seconds,
    ),
  ),
};
