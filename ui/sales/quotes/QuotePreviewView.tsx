// "Vérifier avant de signer" (view `devis-apercu`): what will be signed, what
// still blocks signing with its fix, the signature block, and "Signer et
// tamponner", which signs exactly the version shown.

import { useCallback, useEffect, useState } from "react";
import { errorMessage } from "../../core/api";
import { WarningNotice } from "../../core/frame/forms/WarningNotice";
import { useFrame } from "../../core/frame/frame-context";
import type { ScreenProps } from "../../core/frame/screen-props";
import { view } from "../../core/frame/views";
import { PrintedQuoteBlock } from "./PrintedQuoteBlock";
import { printedQuote, type TermsSettings } from "./printed-quote";
import { type Blocker, blockersOf } from "./sign-blockers";
import { readSignedQuote, type SignedQuoteRecord } from "./signed-quote-record";
import { previewTexts as t } from "./signing-texts";
import { useQuotePictures } from "./use-quote-pictures";
import "./quotes.css";

function termsOf(settings: unknown): TermsSettings | null {
  if (typeof settings !== "object" || settings === null) return null;
  const s = settings as { paymentTerms?: unknown; freeQuote?: unknown };
  return { paymentTerms: typeof s.paymentTerms === "string" ? s.paymentTerms : "", freeQuote: s.freeQuote === true };
}

export function QuotePreviewView({ params }: ScreenProps<"devis-apercu">) {
  const frame = useFrame();
  const { client } = frame;
  const [quote, setQuote] = useState<SignedQuoteRecord | null>(null);
  const [settings, setSettings] = useState<TermsSettings | null>(null);
  const [problem, setProblem] = useState<string | null>(null);
  const [signing, setSigning] = useState(false);

  const read = useCallback(async () => {
    try {
      const fresh = readSignedQuote(await client.quote(params.id));
      setQuote(fresh);
      return fresh;
    } catch (failure) {
      setProblem(errorMessage(failure));
      return null;
    }
  }, [client, params.id]);

  useEffect(() => {
    let shown = true;
    client.quoteSettings().then(
      (read) => {
        if (shown) setSettings(termsOf(read));
      },
      () => undefined,
    );
    client.quote(params.id).then(
      (read) => {
        if (shown) setQuote(readSignedQuote(read));
      },
      (failure: unknown) => {
        if (shown) setProblem(errorMessage(failure));
      },
    );
    return () => {
      shown = false;
    };
  }, [client, params.id]);

  const pictures = useQuotePictures(
    client,
    quote
      ? {
          signature: !quote.signBlockers.includes("SIGNATURE_MANQUANTE"),
          stamp: !quote.signBlockers.includes("IDENTITE_MANQUANTE"),
        }
      : null,
  );

  const blockers = quote ? blockersOf(quote.signBlockers) : [];
  const edit = () => void frame.openQuote(params.id);
  const fix = (blocker: Blocker) => {
    if (!blocker.fix) return;
    if (blocker.fix.kind === "editor") {
      edit();
    } else if (frame.profile) {
      const back = view("devis-apercu", { id: params.id });
      frame.navigate(
        // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"; never a function
        view("parcours", { me: frame.profile, only: blocker.fix.step, then: back }),
      );
    }
  };

  const sign = async () => {
    if (!quote) return;
    setSigning(true);
    setProblem(null);
    try {
      const signed = await client.signAndStamp(quote.id, {
        updatedAt: quote.updatedAt,
        totalTtcCents: quote.totalTtcCents,
      });
      const record = readSignedQuote(signed);
      frame.toast(t.signed(record?.number ?? ""), "ok");
      frame.navigate(view("devis-signe", { quote: signed }));
    } catch (failure) {
      setProblem(errorMessage(failure));
      await read();
      setSigning(false);
    }
  };

  return (
    <section className="quote-preview">
      <h1 className="page-title" tabIndex={-1}>
        {t.title}
      </h1>
      <WarningNotice message={problem} />
      {!quote && !problem && <div className="quotes-busy" aria-busy="true" />}
      {quote && blockers.length > 0 && (
        <section className="card quote-blockers" aria-labelledby="quote-blockers-title">
          <h2 id="quote-blockers-title" className="section-title">
            {t.blockersTitle}
          </h2>
          <ul className="plain-list plain-list--spaced">
            {blockers.map((blocker) => (
              <li key={blocker.code} className="quote-blocker">
                <span>{blocker.text}</span>
                {blocker.fix && (
                  <button type="button" className="button" onClick={() => fix(blocker)}>
                    {blocker.fix.label}
                  </button>
                )}
              </li>
            ))}
          </ul>
        </section>
      )}
      {quote && <PrintedQuoteBlock printed={printedQuote(quote, settings)} />}
      {quote && (
        <section className="card signature-block" aria-label={t.signatureHeading}>
          <p className="signature-block__heading">{t.signatureHeading}</p>
          <div className="signature-block__pictures">
            {pictures.signature ? (
              <img className="signature-block__picture" src={pictures.signature} alt={t.signatureAlt} />
            ) : (
              <span className="signature-block__word">{t.signatureWord}</span>
            )}
            {pictures.stamp && <img className="signature-block__picture" src={pictures.stamp} alt={t.stampAlt} />}
          </div>
          <p className="page-text">{t.closing}</p>
        </section>
      )}
      <div className="button-row">
        <button
          type="button"
          className="button button--primary"
          disabled={signing || !quote || blockers.length > 0}
          onClick={() => void sign()}
        >
          {t.sign}
        </button>
        <button type="button" className="button" disabled={signing} onClick={edit}>
          {t.edit}
        </button>
        <button type="button" className="button" disabled={signing} onClick={() => frame.goBack("devis")}>
          {t.backToQuotes}
        </button>
      </div>
    </section>
  );
}
