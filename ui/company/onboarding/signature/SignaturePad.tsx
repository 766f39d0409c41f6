// The drawing pad: 600 × 220 points on white, scaled to the width of the
// page, drawn with the pointer in #1a1a1a, 3 wide, round ends and joins;
// straight segments join successive positions.

import { forwardRef, type PointerEvent, useCallback, useEffect, useImperativeHandle, useRef } from "react";
import { extractInk, type InkImage } from "../../../rules/signature/ink-extraction";
import { signatureTexts as t } from "./signature-texts";

export const PAD_WIDTH = 600;
export const PAD_HEIGHT = 220;

export interface SignaturePadHandle {
  clear(): void;
  /** The ink drawn so far, or null when there is too little. */
  ink(): InkImage | null;
}

export const SignaturePad = forwardRef<
  SignaturePadHandle,
  { readonly onDrawn: () => void; readonly disabled: boolean }
>(function SignaturePad({ onDrawn, disabled }, handle) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const last = useRef<{ x: number; y: number } | null>(null);

  const context = useCallback(() => canvas.current?.getContext("2d", { willReadFrequently: true }) ?? null, []);
  const clear = useCallback(() => {
    const pad = context();
    if (!pad) return;
    pad.fillStyle = "#ffffff";
    pad.fillRect(0, 0, PAD_WIDTH, PAD_HEIGHT);
    pad.strokeStyle = "#1a1a1a";
    pad.fillStyle = "#1a1a1a";
    pad.lineWidth = 3;
    pad.lineCap = "round";
    pad.lineJoin = "round";
  }, [context]);

  useEffect(clear, [clear]);
  useImperativeHandle(handle, () => ({
    clear,
    ink() {
      const pad = context();
      return pad ? extractInk(pad.getImageData(0, 0, PAD_WIDTH, PAD_HEIGHT)) : null;
    },
  }));

  const position = (event: PointerEvent<HTMLCanvasElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) * PAD_WIDTH) / box.width,
      y: ((event.clientY - box.top) * PAD_HEIGHT) / box.height,
    };
  };

  const down = (event: PointerEvent<HTMLCanvasElement>) => {
    if (disabled) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    const at = position(event);
    last.current = at;
    const pad = context();
    if (!pad) return;
    // A tap leaves a dot.
    pad.beginPath();
    pad.arc(at.x, at.y, 1.5, 0, 2 * Math.PI);
    pad.fill();
    onDrawn();
  };
  const move = (event: PointerEvent<HTMLCanvasElement>) => {
    const from = last.current;
    const pad = context();
    if (!from || !pad || disabled) return;
    const to = position(event);
    pad.beginPath();
    pad.moveTo(from.x, from.y);
    pad.lineTo(to.x, to.y);
    pad.stroke();
    last.current = to;
  };
  const up = () => {
    last.current = null;
  };

  return (
    <canvas
      ref={canvas}
      className="signature-pad"
      width={PAD_WIDTH}
      height={PAD_HEIGHT}
      role="img"
      aria-label={t.padLabel}
      onPointerDown={down}
      onPointerMove={move}
      onPointerUp={up}
      onPointerCancel={up}
    />
  );
});
