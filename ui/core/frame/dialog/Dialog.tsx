// A modal dialog over a dark backdrop: titled, keeping the keyboard inside
// (use-focus-trap.ts), cancelled by Escape or a press on the backdrop unless
// `onCancel` is absent (while something is being sent).

import { type ReactNode, type RefObject, useId, useRef } from "react";
import { useFocusTrap } from "./use-focus-trap";
import "./dialog.css";

export interface DialogProps {
  readonly title: string;
  readonly onCancel?: (() => void) | undefined;
  /** `alertdialog` for a confirmation. */
  readonly role?: "dialog" | "alertdialog";
  /** What takes the focus when the dialog opens; by default its first control. */
  readonly initialFocus?: RefObject<HTMLElement | null>;
  /** The id of the text that says what the dialog is about. */
  readonly describedBy?: string;
  /** Given the dialog element, for a dialog that moves the focus itself. */
  readonly boxRef?: RefObject<HTMLDivElement | null>;
  readonly children: ReactNode;
}

export function Dialog({ title, onCancel, role = "dialog", initialFocus, describedBy, boxRef, children }: DialogProps) {
  const titleId = useId();
  const ownBox = useRef<HTMLDivElement>(null);
  const box = boxRef ?? ownBox;
  const onKeyDown = useFocusTrap(box, { onEscape: onCancel, ...(initialFocus ? { initialFocus } : {}) });
  const boxProps = {
    ref: box,
    className: "dialog",
    "aria-modal": true,
    "aria-labelledby": titleId,
    "aria-describedby": describedBy,
    tabIndex: -1,
    onKeyDown,
  } as const;
  const content = (
    <>
      <h2 id={titleId} className="dialog__title">
        {title}
      </h2>
      {children}
    </>
  );
  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: a press on the backdrop cancels the dialog; Escape does too
    <div
      className="dialog-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel?.();
      }}
    >
      {role === "alertdialog" ? (
        <div role="alertdialog" {...boxProps}>
          {content}
        </div>
      ) : (
        <div role="dialog" {...boxProps}>
          {content}
        </div>
      )}
    </div>
  );
}
