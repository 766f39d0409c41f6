import { oneOf } from "../fields/basic-kinds";
import type { FieldKind } from "../fields/field-check";
import { PIECE_CHECKS, type PieceCheck } from "../pieces/piece-vocabulary";
import { hasDuplicate, listOf, type RecordRule, refine } from "./record-check";

export const ONE_BLOCK_PER_PAGE = "Un seul bloc par page.";
export const CHECK_TWICE = "contrôle en double";

/** Signature placements: at most one block on each page (failure attached to `placements`). */
export const onePlacementPerPageRule: RecordRule<{ readonly placements: readonly { readonly page: number }[] }> = (
  request,
) =>
  hasDuplicate(request.placements.map((placement) => placement.page))
    ? [{ field: "placements", message: ONE_BLOCK_PER_PAGE }]
    : [];

/** The checks to make on a piece, each at most once (a longer list necessarily repeats one). */
export const pieceChecksField: FieldKind<PieceCheck[]> = refine(
  listOf(oneOf(PIECE_CHECKS), { max: Number.POSITIVE_INFINITY }),
  (checks) => (hasDuplicate(checks) ? CHECK_TWICE : null),
);
