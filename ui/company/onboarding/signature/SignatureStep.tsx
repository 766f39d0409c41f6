// The signature step ("Votre signature"): drawn on the pad or read from a
// photo, with the company stamp when it exists.

import { type ChangeEvent, useEffect, useRef, useState } from "react";
import { useSubmit } from "../../../core/frame/forms/use-submit";
import { WarningNotice } from "../../../core/frame/forms/WarningNotice";
import { useFrame } from "../../../core/frame/frame-context";
import { onboardingTexts } from "../onboarding-texts";
import { StepHeading } from "../StepHeading";
import type { StepProps } from "../step-props";
import { inkPngBase64 } from "./canvas-png";
import { photoInk } from "./photo-reading";
import { SignaturePad, type SignaturePadHandle } from "./SignaturePad";
import { signatureTexts as t } from "./signature-texts";

/** An object address for a picture read from the service, released when the screen closes. */
function usePicture(read: () => Promise<Blob | null>): string | null {
  const [url, setUrl] = useState<string | null>(null);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the picture is read once, when the screen opens
  useEffect(() => {
    let shown = true;
    let made: string | null = null;
    read()
      .then((blob) => {
        if (!shown || !blob) return;
        made = URL.createObjectURL(blob);
        setUrl(made);
      })
      .catch(() => undefined);
    return () => {
      shown = false;
      if (made) URL.revokeObjectURL(made);
    };
  }, []);
  return url;
}

export function SignatureStep({ state, line, alone, onDone, onLeave }: StepProps) {
  const { client } = useFrame();
  const pad = useRef<SignaturePadHandle>(null);
  const photoInput = useRef<HTMLInputElement>(null);
  const [drawn, setDrawn] = useState(false);
  const [photo, setPhoto] = useState<string | null>(null);
  const [showSaved, setShowSaved] = useState(alone && state.signature !== null);
  const [reading, setReading] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const save = useSubmit("general");
  const stamp = usePicture(() => client.stampBlob());
  const saved = usePicture(() => (alone && state.signature ? client.signatureBlob() : Promise.resolve(null)));
  const locked = reading || save.busy;

  const clear = () => {
    pad.current?.clear();
    setDrawn(false);
    setPhoto(null);
    setShowSaved(false);
    setProblem(null);
  };

  const readPhoto = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file) return;
    setReading(true);
    setProblem(null);
    try {
      const ink = await photoInk(file);
      if (!ink) {
        setProblem(t.noSignatureOnPhoto);
        return;
      }
      const png = await inkPngBase64(ink);
      if (!png) {
        setProblem(t.encodingFailed);
        return;
      }
      setPhoto(png);
      setShowSaved(false);
    } catch {
      setProblem(t.encodingFailed);
    } finally {
      setReading(false);
    }
  };

  const submit = async () => {
    setProblem(null);
    let image = photo;
    let source: "PHOTO" | "DRAWN" = "PHOTO";
    if (!image) {
      source = "DRAWN";
      const ink = pad.current?.ink() ?? null;
      if (!ink) {
        setProblem(t.tooSmall);
        return;
      }
      image = await inkPngBase64(ink);
      if (!image) {
        setProblem(t.encodingFailed);
        return;
      }
    }
    const png = image;
    await save.run(
      async () => {
        await client.saveSignature({ imagePngBase64: png, source });
        onDone();
      },
      { leavesView: true },
    );
  };

  const later = () =>
    save.run(
      async () => {
        await client.deferSignature();
        onDone();
      },
      { leavesView: true },
    );

  return (
    <section className="onboarding-step">
      <StepHeading title={onboardingTexts.stepTitles.SIGNATURE} line={line} />
      <p className="page-text">{t.intro}</p>
      <div className="signature-area">
        {photo || (showSaved && saved) ? (
          <img
            className="signature-image"
            src={photo ? `data:image/png;base64,${photo}` : (saved ?? undefined)}
            alt={t.signatureAlt}
          />
        ) : null}
        <div hidden={Boolean(photo) || (showSaved && saved !== null)}>
          <SignaturePad ref={pad} disabled={locked} onDrawn={() => setDrawn(true)} />
        </div>
      </div>
      <div className="button-row">
        <button type="button" className="button" disabled={locked} onClick={clear}>
          {t.clear}
        </button>
        <input
          ref={photoInput}
          className="visually-hidden"
          type="file"
          accept="image/*"
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => void readPhoto(e)}
        />
        <button type="button" className="button" disabled={locked} onClick={() => photoInput.current?.click()}>
          {t.photo}
        </button>
      </div>
      {problem && (
        <p className="notice notice--warning" role="alert">
          {problem}
        </p>
      )}
      {stamp && (
        <div className="stamp">
          <p className="page-text">{t.stamp}</p>
          <img className="stamp__image" src={stamp} alt={t.stampAlt} />
        </div>
      )}
      <p className="field__help">{t.privacy}</p>
      <WarningNotice message={save.error} />
      <div className="button-row">
        <button
          type="button"
          className="button button--primary"
          disabled={locked || !(drawn || photo)}
          onClick={() => void submit()}
        >
          {t.save}
        </button>
        {alone ? (
          <button type="button" className="button" disabled={save.busy} onClick={onLeave}>
            {onboardingTexts.back}
          </button>
        ) : (
          <button type="button" className="button" disabled={locked} onClick={() => void later()}>
            {onboardingTexts.later}
          </button>
        )}
      </div>
    </section>
  );
}
