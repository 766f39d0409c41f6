// The way back to the home where there is no sidebar to lead there.

import { useFrame, useLayoutMode } from "./frame-context";

export function BackHomeButton({ label }: { readonly label: string }) {
  const frame = useFrame();
  const mode = useLayoutMode();
  if (mode === "shell") return null;
  return (
    <button type="button" className="button" onClick={() => void frame.loadHome()}>
      {label}
    </button>
  );
}
