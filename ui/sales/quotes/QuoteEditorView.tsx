// The quote editor (view `devis-brouillon`): an empty busy page until the
// device session is open, then the editor, made again whenever the draft it
// shows changes (keyed by the local draft, else the quote).

import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import type { LocalDraft } from "../../core/store";
import { QuoteEditor } from "./QuoteEditor";

type Loose = Record<string, unknown> | null | undefined;

function editorKey(quote: unknown, local: LocalDraft | null): string {
  if (local) return `local:${local.localDraftId}`;
  const id = (quote as Loose)?.id;
  return typeof id === "string" ? `quote:${id}` : "new";
}

export function QuoteEditorView({ params }: ScreenProps<"devis-brouillon">) {
  const frame = useFrame();
  if (!frame.session) return <div className="page-busy" aria-busy="true" />;
  const local = (params.local as LocalDraft | undefined) ?? null;
  return (
    <QuoteEditor
      key={editorKey(params.quote, local)}
      session={frame.session}
      quote={params.quote ?? null}
      local={local}
      dictation={params.fromDictation}
    />
  );
}
