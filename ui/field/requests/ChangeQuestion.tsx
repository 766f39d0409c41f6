// The in-page question before a shared link or address is renewed or cut:
// the question, "yes" in the tone of what it does, and the cancel button.
export function ChangeQuestion({
  question,
  yes,
  danger,
  busy,
  cancel,
  onYes,
  onCancel,
}: {
  readonly question: string;
  readonly yes: string;
  readonly danger: boolean;
  readonly busy: boolean;
  readonly cancel: string;
  readonly onYes: () => void;
  readonly onCancel: () => void;
}) {
  return (
    <div className="notice">
      <p>{question}</p>
      <div className="button-row">
        <button
          type="button"
          className={danger ? "button button--danger" : "button button--primary"}
          disabled={busy}
          onClick={onYes}
        >
          {yes}
        </button>
        <button type="button" className="button" onClick={onCancel}>
          {cancel}
        </button>
      </div>
    </div>
  );
}
