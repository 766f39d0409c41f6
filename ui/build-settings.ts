// Settings fixed when the page is built (see vite.config.ts).
declare const __ARDOXA_API_URL__: string;
declare const __ARDOXA_APP_VERSION__: string;

export const BUILD_API_URL: string = __ARDOXA_API_URL__;
export const BUILD_APP_VERSION: string = __ARDOXA_APP_VERSION__;
