// A form's button row holding its one submit button.

export interface SubmitRowProps {
  readonly label: string;
  readonly disabled: boolean;
}

export function SubmitRow({ label, disabled }: SubmitRowProps) {
  return (
    <div className="button-row">
      <button type="submit" className="button button--primary" disabled={disabled}>
        {label}
      </button>
    </div>
  );
}
